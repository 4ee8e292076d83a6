#pragma once
#include "panels/SideWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class KGUI;
class Thing;

// One open container of the game screen: its title, the label of the container item, its title
// buttons and up to 100 item slots, of which the first `usedSlots` are shown. Its window is so
// far the smallest form: a titled dialog (GUI id 20000 + 2 x index) with a grid of the shown
// slots, each drawing its item and count, on which items are dropped and from which they are
// dragged; docking into the side columns, scrolling and the title buttons come with the side
// windows.
class Container : public SideWindow {
public:
    static constexpr int MaxSlots = 100;
    static constexpr int FirstWindowId = 20000;
    static constexpr int SlotSize = 36;
    static constexpr int Columns = 4;
    static constexpr int DefaultWidth = 165;

    explicit Container(int index);
    ~Container() override;

    // The thing of a slot; null outside 0 to 99.
    Thing* SlotAt(int slot);
    // The window title and the container item's own label.
    void SetLabel(const std::string& name, const std::string& text);
    // Puts the window on screen at (x, y), `width` wide and sized to the shown slots; again
    // after a refill.
    void Show(KGUI& gui, int x, int y);
    // The window, null before it is first shown.
    const GUIDialog* GetDialog() const { return dialog; }
    // The shown slot under a screen point, -1 when the point lies on none (or nothing shows).
    int HitTest(int x, int y) const;
    // Every shown slot holds a thing.
    bool IsFull() const;
    // Keeps the pointer's place for the slot it shows under it; true when the point lies on the
    // item area (inside the window between its title and its bottom edge) and no other window
    // is above it there.
    bool OnMouseMove(int x, int y);
    int GetWindowId() const { return FirstWindowId + 2 * index; }

    const int index;
    std::string title;
    std::string label;
    // Sprite drawn beside the title; 0 for none.
    uint32_t icon = 0;
    bool extraButton = false;
    bool lootButton = false;
    int usedSlots = 0;
    int width = DefaultWidth;
    // Kept from the saved placement and saved again; the window does not scroll yet.
    int scroll = 0;
    // The pointer's last place.
    int hoverX = 0;
    int hoverY = 0;

private:
    void DrawSlots();

    std::array<std::unique_ptr<Thing>, MaxSlots> slots;
};
