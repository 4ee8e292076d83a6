#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/GUIControl.h"
#include "gui/GUISelectOption.h"

class GUIScrollbar;

// List box: rows with optional icons, right-hand texts, detail lines and tooltips, one of them
// selected; filtered by a text, searched by type-ahead, stepped with Up and Down, and a double
// click hands the row to the activation handler after the next event pump, when the list still
// holds the rows it was made on and that row under the point.
class GUISelect : public GUIControl {
public:
    GUISelect();
    ~GUISelect() override;

    void AddOption(GUISelectOption row);
    // Moves the rows in, in order, filtering and laying out once: a long list fills in linear time,
    // and the caller's vector keeps its room for the next fill.
    void AddOptions(std::span<GUISelectOption> added);
    void AddItem(std::string text, std::string rightText, int icon, std::string detail,
                 std::string detailRight, Texture* texture, GUITooltip* rowTooltip);
    void AddSimpleItem(std::string text, std::string rightText);
    void Clear();
    // Whether Clear and `count` rows added through AddItem with texts only (no icon, texture or
    // tooltip) could leave the list as it is: as many rows now, no scroll bar or tooltip for Clear
    // to take away, and none that the rows shown would bring. A refill whose rows all come out the
    // same is then left undone.
    bool CanKeepRows(int count) const;
    // Whether row `index` is the row AddItem makes of these texts alone.
    bool HoldsRow(int index, std::string_view text, std::string_view rightText, std::string_view detail = {},
                  std::string_view detailRight = {}) const;
    // Clear, and what the player did to the list forgotten as well: the selection becomes
    // `selection`, and the mark, the filter, the last click and the typing are gone, as in a new list.
    void Reset(int selection);
    // Reset but for the rows, which stay for their owner to fill again or keep (KeepRows).
    void Restart(int selection);
    // The list as clearing it and adding the same rows again leaves it, the rows not made again:
    // a row tooltip in use is let go and the scroll bar, where the rows need one, starts anew.
    void KeepRows();
    // The texts of a row made of texts alone (no icon, texture or tooltip).
    struct RowTexts {
        std::string_view text;
        std::string_view rightText;
        std::string_view detail;
        std::string_view detailRight;
    };
    // Clear, then AddItem of `count` rows of texts alone, row(i) giving row i's (valid until its next
    // call); left undone when CanKeepRows and every row HoldsRow: a refill with the same rows.
    void Refill(int count, const std::function<RowTexts(int index)>& row);
    void SetFilter(std::string text);
    void ApplyFilter();
    void SetSelected(int index);
    GUISelectOption* GetSelectedItem();
    std::string GetSelectedText();
    GUISelectOption* GetItem(int index);
    GUISelectOption* ItemAt(int px, int py);
    void SelectNext();
    void SelectPrevious();
    void TypeAhead(const std::string& typed);
    void ScrollToSelected();
    void ShowScrollbar();
    void LayoutScrollbar();
    int GetScrollValue() const;
    void SetScrollValue(int value);
    int GetRowCount() const { return int(rows.size()); }

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnScroll(int delta) override;
    void OnKeyDown(int key) override;

    std::function<void(GUISelectOption&)> onActivate;
    int selected = 0;
    int marked = -1;
    int rowHeight = 20;

protected:
    // The last click, a double click waiting for the event pump and the typing are forgotten.
    void ForgetOwnInput() override;

private:
    void ForgetMatches();
    // The shown rows built anew from every row the filter passes, the matches kept.
    void ShowPassingRows();
    // Whether the row holds the lower-cased filter text (every row without a filter).
    bool PassesFilter(const GUISelectOption& row, const std::string& wanted) const;
    // More rows shown than fit: the list scrolls.
    bool NeedsScrollbar() const;
    bool IsCovered(int px, int py);
    bool InScrollbarStrip(int px) const;
    bool TypingActive(uint64_t now) const;
    int ShownPlaceOf(int index) const;
    void SelectShownPlace(int place);
    void ForgetClick();
    void CreateScrollbar();
    void DrawRow(const GUISelectOption& row, int top, int scrollWidth);
    void DrawTypeAhead();

    std::vector<GUISelectOption> rows;
    std::vector<GUISelectOption*> shownRows;
    std::string filter;
    int lastClickRow = -1;
    uint64_t lastClickTime = 0;
    float lastClickX = 0;
    float lastClickY = 0;
    std::string typedPrefix;
    std::vector<int> matches;
    int matchCursor = -1;
    std::optional<uint64_t> lastTypingTime;
    // Moves on when a double click waiting for the event pump may no longer act: the rows were
    // cleared, or the list forgot its input.
    uint64_t clickGeneration = 0;
    GUIScrollbar* scrollbar = nullptr;
    // Expires with the list, so that a deferred activation finds out the list is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
