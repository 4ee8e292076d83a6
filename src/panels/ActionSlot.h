#pragma once
#include <cstdint>
#include <string>

// One action-bar slot as shown: a copy of a hotkey entry of the current bar and where its
// 34 by 34 box lies on the screen. Nothing is written back from a slot; changes go through the
// hotkey store, whose signal refills the slots.
struct ActionSlot {
    // Top-left corner of the box on the screen.
    float x = 0;
    float y = 0;
    // 0 to 47; also the slot's entry in the key table.
    int32_t index = 0;
    // The spell, item or action id; 0 or less means empty.
    int32_t id = 0;
    // 0 spell, 1 item, 2 special action, 3 drawn like an item but without an action.
    int32_t type = 0;
    // A spell's target name.
    std::string param;
    bool visible = true;
    // The spell is aimed with the cursor.
    bool useCursor = false;

    static constexpr int Size = 34;
    static constexpr int32_t SpellType = 0;
    static constexpr int32_t ItemType = 1;
    static constexpr int32_t LootAllType = 2;
    static constexpr int32_t AttackNearestType = 3;

    // The box contains the point, both edges included.
    bool Contains(int px, int py) const {
        return px >= x && px <= x + Size && py >= y && py <= y + Size;
    }
};
