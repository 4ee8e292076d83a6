#pragma once
#include <optional>
#include <vector>

class GUIDialog;

// What an item slot of a side window reports: the equipment slot it shows.
struct ItemSlotInfo {
    int key = 0;
};

// The second base of the side windows whose item slots take dragged items and give them up
// (inventory, fishing window, pet window): the drag and drop asks it for the slot under the
// pointer. The slots lie where the window's layout puts them, relative to its dialog; so far the
// smallest form, a list of slot places that the windows' layouts fill.
class SlotSideWindow {
public:
    // A slot's place in its dialog, edges included.
    struct SlotPlace {
        int key = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    virtual ~SlotSideWindow() = default;

    // The first slot whose place contains the screen point; nothing while the window is not
    // shown.
    std::optional<ItemSlotInfo> SlotAt(int x, int y) const;

    std::vector<SlotPlace> slotPlaces;

protected:
    // The dialog the slots lie in while it is shown, else null.
    virtual const GUIDialog* SlotDialog() const = 0;
};
