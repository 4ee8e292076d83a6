#pragma once
#include "panels/ItemSlot.h"

#include <optional>
#include <vector>

class GUIDialog;

// The second base of the side windows whose item slots take dragged items and give them up
// (inventory, fishing window, pet window): the drag and drop asks it for the slot under the
// pointer or for a slot by its key. Both answer nothing while the window is not shown. A window
// with ItemSlot controls answers from them; the plainest form lists slot places in its dialog.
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

    // The slot with that key.
    virtual std::optional<ItemSlotInfo> FindSlot(int key) const;
    // The first visible slot whose rectangle contains the screen point.
    virtual std::optional<ItemSlotInfo> SlotAt(int x, int y) const;

    std::vector<SlotPlace> slotPlaces;

protected:
    // The dialog the slots lie in while it is shown, else null.
    virtual const GUIDialog* SlotDialog() const = 0;
};
