#pragma once
#include "protocol/ActionRecord.h"

#include <cstdint>
#include <vector>

class HotkeyStore;

// The "Select Action" window that puts an action into an action-bar slot, with its two lists
// (general actions and spells) as the server's action list leaves them. Its window comes with the
// dialog; until then opening only records that the server asked for it.
//
// Bounds: at most MaxActions entries in each list; more are dropped.
class ActionWindow {
public:
    static constexpr size_t MaxActions = 1000;

    explicit ActionWindow(HotkeyStore&) {}
    // Removes its window when it is open.
    void Close() { open = false; }
    // An item dragged onto the window: the slot being edited is to use that item type.
    void OnItemDropped(uint32_t itemId) { droppedItemId = itemId; }

    void ClearActions();
    // To the spell list or the general actions, by the record's list.
    void AddAction(const ActionRecord& action);
    void OpenWindow() { open = true; }

    // 0 until an item is dropped.
    uint32_t droppedItemId = 0;
    std::vector<ActionRecord> generalActions;
    std::vector<ActionRecord> spells;
    bool open = false;
};
