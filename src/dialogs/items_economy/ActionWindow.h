#pragma once
#include "protocol/ActionRecord.h"

#include <cstdint>
#include <vector>

class HotkeyStore;

// The "Select Action" window that puts an action into an action-bar slot, with the character's
// spell lists as the server's action list leaves them; the action bar looks spells up here. Its
// window comes with the dialog; until then opening only records that the server asked for it.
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
    // Appends to the support or offensive spells by the record's list; each list stays sorted by
    // mana cost, spells of equal cost in their order of arrival.
    void AddAction(const ActionRecord& action);
    // The first spell with this id, support spells first; null when none.
    const ActionRecord* FindAction(int id) const;
    // The action bar's slot that the window edits when it opens next.
    void SetEditedSlot(int bar, int slot) {
        editedBar = bar;
        editedSlot = slot;
    }
    void OpenWindow() { open = true; }

    // 0 until an item is dropped.
    uint32_t droppedItemId = 0;
    std::vector<ActionRecord> supportSpells;
    std::vector<ActionRecord> offensiveSpells;
    int editedBar = 1;
    int editedSlot = 0;
    bool open = false;
};
