#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

#include <array>

class EquipmentStore;
class GUILinearLayout;
class ItemSlot;
class Protocol;

// The "Fishing" side window: one centred row of the three fishing equipment slots, each with its
// own placeholder picture. The slots show the equipment store's things, which the store changes
// in place, so nothing is copied.
class FishingWindow : public SideWindow, public SlotSideWindow {
public:
    static constexpr int Height = 90;
    static constexpr int FirstSlotKey = 13;
    static constexpr int SlotCount = 3;
    static constexpr int RowTop = 30;
    static constexpr int RowHeight = 42;

    FishingWindow(int windowId, EquipmentStore& equipment) : SideWindow(windowId), equipment(equipment) {}

    // Keys 13, 14 and 15, shown or empty; nothing for other keys or while minimised.
    std::optional<ItemSlotInfo> FindSlot(int key) const override;
    // The first shown slot whose rectangle holds the point, edges included.
    std::optional<ItemSlotInfo> SlotAt(int x, int y) const override;
    void InternalUpdate() override;
    ItemSlot* GetSlot(int key) const;

    // Where the requests go; none in tests without a connection.
    Protocol* protocol = nullptr;

protected:
    void InternalInitialize() override;

private:
    GUILinearLayout* row = nullptr;
    std::array<ItemSlot*, SlotCount> slots{};
    EquipmentStore& equipment;
};
