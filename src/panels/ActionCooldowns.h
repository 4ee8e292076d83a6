#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

struct ActionSlot;

// The cooldowns the server announces for the action bar: one table by spell (or item) id, one by
// cooldown group, and the global cooldown. Entries stay until the server replaces them (a group
// also ends with 0 seconds); an ended entry shades nothing.
//
// Bounds: at most MaxEntries ids in each table; a new id beyond them is dropped.
class ActionCooldowns {
public:
    static constexpr size_t MaxEntries = 1024;
    // The spell table's id that also serves health and mana potions.
    static constexpr int32_t PotionId = 2;

    struct Entry {
        // KWindow::GetTicks at arrival.
        int32_t start = 0;
        int32_t seconds = 0;
    };

    // Id 0: the global cooldown ends `seconds` after clockNow (Clock::Now); any other id starts
    // that spell's cooldown at ticks (KWindow::GetTicks).
    void SetCooldown(int32_t id, int seconds, int32_t ticks, uint32_t clockNow);
    // 0 seconds ends the group's cooldown.
    void SetGroupCooldown(int32_t id, int seconds, int32_t ticks);

    Entry Spell(int32_t id) const;
    Entry Group(int32_t id) const;
    bool HasSpell(int32_t id) const { return spells.contains(id); }

    std::map<int32_t, Entry> spells;
    std::map<int32_t, Entry> groups;
    // Clock::Now milliseconds at which the global cooldown ends; 0 at start.
    uint64_t globalEnd = 0;
};

// What a slot's cooldowns draw over it at one moment.
struct CooldownLook {
    static constexpr uint32_t Plain = 0xffffffff;
    static constexpr uint32_t Cooling = 0x50ffffff;
    static constexpr uint32_t Unaffordable = 0x96ffffff;
    static constexpr uint32_t GroupShadeColour = 0xbe000000;

    // The spell icon's colour modulation.
    uint32_t iconColour = Plain;
    // The group shade from the slot's top, 32 wide; 0 when none.
    int groupShade = 0;
    // The bar rising from the slot's bottom (an item's cooldown or the global one); 0 when none.
    int riseBar = 0;
    uint32_t riseColour = 0;
    // Whole seconds left, drawn as a number; -1 when none.
    int secondsLeft = -1;
};

// The moment: KWindow::GetTicks and Clock::Now, whether the option "cooldown_animations" is on,
// whether the slot's item is a health or mana potion and whether the spell is affordable.
struct CooldownMoment {
    int32_t ticks = 0;
    uint32_t clockNow = 0;
    bool animations = true;
    bool potion = false;
    bool affordable = true;
};

// Elapsed times are taken as unsigned 32-bit differences, so the tick's wrap changes nothing.
CooldownLook LookOf(const ActionSlot& slot, const ActionCooldowns& cooldowns, const CooldownMoment& moment);
