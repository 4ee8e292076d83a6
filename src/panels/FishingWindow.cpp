/*
 * Builds a row of three item slots inside the side window's dialog and answers which slot has a
 * given key or lies under a point. InternalInitialize makes the row and hands each slot the
 * store's own thing, so later changes show without a copy. InternalUpdate then keeps the row in
 * place and hides the slots while the window is minimised, when both lookups find nothing.
 */
#include "panels/FishingWindow.h"

#include "gui/GUIDialog.h"
#include "gui/GUILinearLayout.h"
#include "panels/ItemSlot.h"
#include "protocol/Protocol.h"
#include "stores/EquipmentStore.h"
#include "world/Position.h"

namespace {

constexpr int Horizontal = 0;
constexpr int SlotSpacing = 3;
// The pictures the empty slots show, in key order.
constexpr int Placeholders[FishingWindow::SlotCount] = {9587, 9588, 9589};
// An equipment slot's place off the map: x 0xFFFF, z the slot.
constexpr int EquipmentX = 0xFFFF;

} // namespace

void FishingWindow::InternalInitialize() {
    row = new GUILinearLayout(Horizontal);
    row->SetSpacing(SlotSpacing);
    dialog->AddChild(row, true);
    row->SetRect(dialog->x, dialog->y + RowTop, dialog->requestedWidth, RowHeight);
    // This spacer and the one after the loop share the spare width, which centres the slots
    // between them.
    row->AddSpacer(1);
    for (int i = 0; i < SlotCount; ++i) {
        int key = FirstSlotKey + i;
        auto* slot = new ItemSlot(key, Placeholders[i]);
        slot->SetSize(ItemSlot::DefaultSize, ItemSlot::DefaultSize);
        slot->SetItem(equipment.GetSlot(key));
        Position position{EquipmentX, 0, key};
        // The position is captured by value because it is local to the loop, while protocol is
        // read through `this` at each hover, so it may be set after the slots are built.
        slot->onHover = [this, position] {
            if (protocol)
                protocol->SendSlotAction(position);
        };
        slots[static_cast<size_t>(i)] = slot;
        row->AddChild(slot, true);
    }
    row->AddSpacer(1);
}

// Key 14 gives index 1; a key outside 13 to 15 gives null.
ItemSlot* FishingWindow::GetSlot(int key) const {
    int index = key - FirstSlotKey;
    return index >= 0 && index < SlotCount ? slots[static_cast<size_t>(index)] : nullptr;
}

void FishingWindow::InternalUpdate() {
    GUIDialog* inTree = GetDialog();
    if (!inTree || !row)
        return;
    for (ItemSlot* slot : slots)
        slot->SetFlag(GUIControlFlag::Hidden, IsMinimized());
    row->SetRect(inTree->x, inTree->y + RowTop, inTree->requestedWidth, RowHeight);
}

std::optional<ItemSlotInfo> FishingWindow::FindSlot(int key) const {
    const ItemSlot* slot = GetSlot(key);
    if (!slot || IsMinimized())
        return std::nullopt;
    return slot->GetSlotInfo();
}

std::optional<ItemSlotInfo> FishingWindow::SlotAt(int x, int y) const {
    if (!ShownDialog() || IsMinimized())
        return std::nullopt;
    for (const ItemSlot* slot : slots)
        if (slot && !slot->HasFlag(GUIControlFlag::Hidden) && x >= slot->x && x <= slot->x + slot->requestedWidth &&
            y >= slot->y && y <= slot->y + slot->requestedHeight)
            return slot->GetSlotInfo();
    return std::nullopt;
}
