/*
 * Finds an item slot by key or by screen point in the window's list of slot places. Both lookups
 * first need the dialog, and the answer carries just the slot's key.
 */
#include "panels/SlotSideWindow.h"

#include "gui/GUIDialog.h"

std::optional<ItemSlotInfo> SlotSideWindow::FindSlot(int key) const {
    if (!SlotDialog())
        return std::nullopt;
    for (const SlotPlace& place : slotPlaces)
        if (place.key == key) {
            ItemSlotInfo info;
            info.key = key;
            return info;
        }
    return std::nullopt;
}

std::optional<ItemSlotInfo> SlotSideWindow::SlotAt(int x, int y) const {
    const GUIDialog* dialog = SlotDialog();
    if (!dialog)
        return std::nullopt;
    for (const SlotPlace& place : slotPlaces) {
        int left = dialog->x + place.x;
        int top = dialog->y + place.y;
        // Edges count as inside, so where two slots touch, the earlier in the list wins.
        if (x >= left && x <= left + place.width && y >= top && y <= top + place.height) {
            ItemSlotInfo info;
            info.key = place.key;
            return info;
        }
    }
    return std::nullopt;
}
