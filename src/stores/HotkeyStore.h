#pragma once
#include "stores/ChangeSignal.h"

#include <array>
#include <cstdint>
#include <string>

class Options;

// One action-bar slot: a spell, an item or a special action, a parameter and whether it is used
// with the target cursor.
struct HotkeyEntry {
    // 0 for an empty slot.
    int32_t id = 0;
    int32_t type = 0;
    // Empty whenever the id is 0.
    std::string param;
    bool useCursor = false;

    bool operator==(const HotkeyEntry&) const = default;
};

// The contents of the action bar: ten bars of 48 slots, kept in the main configuration file
// (sections "spells1".."spells10" and "fightspells1".."fightspells10") and read from it once,
// when the store is made. The two action-bar switches of the options are read and flipped here
// so that the action bar hears of them through the signal. Main thread only.
//
// Every slot change leaves the in-memory configuration as writing all 480 slots would; the
// first change does write them all, later changes only the four keys of the changed slot, since
// nothing else writes these sections. Setting a slot to what it holds changes nothing and emits
// nothing. The slots are a fixed 480; what the server sends only fills them.
class HotkeyStore {
public:
    static constexpr int Bars = 10;
    static constexpr int SlotsPerBar = 48;
    using Bar = std::array<HotkeyEntry, SlotsPerBar>;

    // Type of the special action that the server's id 246 puts into a slot.
    static constexpr int32_t SpecialActionType = 2;
    static constexpr int32_t ServerSpecialActionId = 246;

    explicit HotkeyStore(Options& options);

    // The slots of bar 1..10; null for any other number.
    const Bar* GetBar(int bar) const;
    // "F1".."F12" for slots 0..11 and 12..23, "F13".."F36" for slots 24..47.
    static std::string KeyName(int slot);
    // "fightspells" for slots 12..23, else "spells", followed by barIndex + 1.
    static std::string ConfigKey(int barIndex, int slot);

    // Bar 1..10, slot 0..47; anything else is ignored.
    void SetSlot(int bar, int slot, int32_t id, int32_t type, const std::string& param, bool useCursor);
    // The server's entry for bar index 0..9: written only into an empty slot unless overwrite.
    void SetFromServer(int barIndex, int slot, int32_t id, bool overwrite);

    bool IsExpanded() const;
    bool IsLocked() const;
    void ToggleExpanded();
    void ToggleLocked();

    ChangeSignal changed;

private:
    void Load();
    // Writes every slot into the configuration.
    void Save();
    // Writes one slot's four keys, or removes them for an empty slot.
    void SaveSlot(int barIndex, int slot);

    std::array<Bar, Bars> bars;
    Options& options;
    // Set once the configuration holds exactly the slots (after the first full save).
    bool saved = false;
};
