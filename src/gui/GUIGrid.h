#pragma once
#include "gui/GUIControl.h"
#include "gui/GUIGridItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIScrollbar;

// Items shown as framed cells in rows of a fixed number of columns: icon, title under it and
// an optional corner text. A click selects a cell (left Ctrl: a second, independent
// selection), a double click activates it, hovering shows its tooltip. A scroll bar appears
// when the rows first overflow; a filter text hides items whose title does not contain it.
class GUIGrid : public GUIControl {
public:
    GUIGrid();
    ~GUIGrid() override;

    void AddItem(GUIGridItem item);
    // Removes every item, with its tooltip and control, and the clicks made on them; the rows are
    // rebuilt through it.
    void Clear();
    int GetSelectedIndex() const;
    // Below 2 gives one column.
    void SetColumns(int n);
    void SetCellSize(int w, int h);
    void SetGap(int pixels);
    void SetPadding(int pixels);
    void SetIconSize(int w, int h);
    void SetPixelated(bool on);
    // The visible item under a point, or null.
    GUIGridItem* ItemAt(int px, int py);

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnScroll(int delta) override;

    // Called after the event pump on a double click, with a copy of the item, when the grid still
    // holds the items of the click and that item under the point; set directly by the owner.
    std::function<void(GUIGridItem&)> activateHandler;
    // Read by owners; filled through AddItem and emptied through Clear.
    std::vector<GUIGridItem> items;
    // Indexes into items of the items that pass the filter, in item order.
    std::vector<size_t> visibleItems;
    int columns = 3;
    int cellWidth = 50;
    int cellHeight = 50;
    int gap = 5;
    // Around the block of cells (the control's own padding is not used by the grid).
    int gridPadding = 5;
    bool fitIcons = true;
    int iconWidth = 0;
    int iconHeight = 0;
    bool pixelatedIcons = false;
    int selectedIndex = -1;
    int alternateIndex = -1;
    // Set by the owner; takes effect at the next AddItem.
    std::string filter;
    int lastClickIndex = -1;
    uint64_t lastClickTime = 0;
    float lastClickX = 0;
    float lastClickY = 0;
    GUIScrollbar* scrollbar = nullptr;

protected:
    // The last click is forgotten.
    void ForgetOwnInput() override;

private:
    int ContentHeight() const;
    int RowCount() const;
    int ScrollValue() const;
    void UpdateScrollbar();
    void RebuildVisible();
    void DropItems();
    bool TopWindowAllows(int px, int py);
    void ForgetClick();
    void DrawCell(const GUIGridItem& item, int cellX, int cellY, int mouseX, int mouseY);

    // Lets a deferred activation find out whether the grid still exists.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Moves on when a double click waiting for the event pump may no longer act: the items were
    // cleared, or the grid forgot its input.
    uint64_t clickGeneration = 0;
};
