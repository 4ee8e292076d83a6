#include "panels/SlotSideWindow.h"

#include "gui/GUIDialog.h"

std::optional<ItemSlotInfo> SlotSideWindow::SlotAt(int x, int y) const {
    const GUIDialog* dialog = SlotDialog();
    if (!dialog)
        return std::nullopt;
    for (const SlotPlace& place : slotPlaces) {
        int left = dialog->x + place.x;
        int top = dialog->y + place.y;
        if (x >= left && x <= left + place.width && y >= top && y <= top + place.height)
            return ItemSlotInfo{place.key};
    }
    return std::nullopt;
}
