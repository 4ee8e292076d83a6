/*
 * Holds the bars in memory and mirrors each slot into up to four entries of the configuration,
 * named by its key name plus a suffix. The constructor loads them; after that slots change only
 * through SetSlot, which SetFromServer also ends in. SetSlot stores the entry, then saves, then
 * emits, so a listener finds memory and configuration already in step. The two switches live in
 * the options and are not part of this saving.
 */
#include "stores/HotkeyStore.h"

#include "settings/IniFile.h"
#include "settings/Options.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// Half-open range of the slots whose key names repeat F1 to F12: slots 0 and 12 are both "F1", and
// only their sections keep them apart.
constexpr int FightSlotsBegin = 12;
constexpr int FightSlotsEnd = 24;
constexpr const char* TypeSuffix = "type";
constexpr const char* ParamSuffix = "param";
constexpr const char* CursorSuffix = "cursor";
// A slot's four keys are its key name followed by these.
constexpr std::array<std::string_view, 4> SlotKeys{"", TypeSuffix, ParamSuffix, CursorSuffix};

// Which of the slot's four keys the entry key is, or -1.
int SlotKeyPart(const std::string& entryKey, const std::string& keyName) {
    // A matching start is not enough: for the key name "F1" the entry "F10type" leaves "0type",
    // which equals no suffix and gives -1.
    if (entryKey.compare(0, keyName.size(), keyName) != 0)
        return -1;
    std::string_view rest = std::string_view(entryKey).substr(keyName.size());
    for (size_t i = 0; i < SlotKeys.size(); ++i) {
        if (rest == SlotKeys[i])
            return static_cast<int>(i);
    }
    return -1;
}

bool IsFightSlot(int slot) {
    return slot >= FightSlotsBegin && slot < FightSlotsEnd;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < HotkeyStore::SlotsPerBar;
}

} // namespace

HotkeyStore::HotkeyStore(Options& options) : options(options) {
    Load();
}

const HotkeyStore::Bar* HotkeyStore::GetBar(int bar) const {
    // Bars count from 1 here but from 0 in the array, so bar 10 is index 9.
    if (bar < 1 || bar > Bars)
        return nullptr;
    return &bars[static_cast<size_t>(bar - 1)];
}

std::string HotkeyStore::KeyName(int slot) {
    std::string name = "F";
    // Slot 11 gives 12, slot 12 gives 12 - 11 = 1 and slot 24 gives 13, so the numbers start again
    // once and then run on to 36.
    name += std::to_string(slot < FightSlotsBegin ? slot + 1 : slot - (FightSlotsBegin - 1));
    return name;
}

std::string HotkeyStore::ConfigKey(int barIndex, int slot) {
    std::string section = IsFightSlot(slot) ? "fightspells" : "spells";
    section += std::to_string(barIndex + 1);
    return section;
}

void HotkeyStore::Load() {
    const IniFile& ini = *options.mainFile;
    for (int barIndex = 0; barIndex < Bars; ++barIndex) {
        for (int slot = 0; slot < SlotsPerBar; ++slot) {
            std::string section = ConfigKey(barIndex, slot);
            std::string key = KeyName(slot);
            if (!ini.HasKey(section, key))
                continue;
            HotkeyEntry& entry = bars[static_cast<size_t>(barIndex)][static_cast<size_t>(slot)];
            entry.id = ini.GetInt(section, key);
            // An empty slot's other keys are not read, which keeps its parameter empty as
            // HotkeyEntry demands.
            if (entry.id <= 0)
                continue;
            entry.type = ini.GetInt(section, key + TypeSuffix);
            entry.param = ini.GetString(section, key + ParamSuffix);
            entry.useCursor = ini.GetBool(section, key + CursorSuffix);
        }
    }
}

void HotkeyStore::Save() {
    for (int barIndex = 0; barIndex < Bars; ++barIndex) {
        for (int slot = 0; slot < SlotsPerBar; ++slot)
            SaveSlot(barIndex, slot);
    }
}

void HotkeyStore::SaveSlot(int barIndex, int slot) {
    const HotkeyEntry& entry = bars[static_cast<size_t>(barIndex)][static_cast<size_t>(slot)];
    std::string sectionName = ConfigKey(barIndex, slot);
    std::string key = KeyName(slot);
    IniFile& ini = *options.mainFile;
    IniSection* section = ini.FindSection(sectionName);
    // An empty slot has nothing to remove here, and returning now avoids creating a section just
    // for it.
    if (!section && entry.id == 0)
        return;
    // Setting the id creates the section; the second lookup fetches it so that the remaining keys
    // can be added below.
    if (!section) {
        ini.SetString(sectionName, key, std::to_string(entry.id));
        section = ini.FindSection(sectionName);
    }
    // One pass over the section finds the first entry of each of the four keys: the one a
    // lookup reads and a removal takes. Each entry costs one comparison of the slot's key name.
    std::array<std::vector<IniEntry>::iterator, SlotKeys.size()> found;
    // The end position stands for a key not found. These iterators hold only while no entry is
    // added or erased.
    found.fill(section->entries.end());
    for (auto candidate = section->entries.begin(); candidate != section->entries.end(); ++candidate) {
        int part = SlotKeyPart(candidate->key, key);
        if (part >= 0 && found[static_cast<size_t>(part)] == section->entries.end())
            found[static_cast<size_t>(part)] = candidate;
    }
    if (entry.id == 0) {
        // Erased from the back, so that the positions found before stay valid.
        std::sort(found.begin(), found.end(), std::greater<>());
        // Keys not found hold the end position and sort to the front, so they are skipped before
        // the first erase moves the end.
        for (auto position : found) {
            if (position != section->entries.end())
                section->entries.erase(position);
        }
        return;
    }
    const std::array<std::string, SlotKeys.size()> values{std::to_string(entry.id), std::to_string(entry.type),
                                                          entry.param, entry.useCursor ? "true" : "false"};
    std::array<bool, SlotKeys.size()> missing{};
    for (size_t i = 0; i < SlotKeys.size(); ++i) {
        if (found[i] != section->entries.end())
            found[i]->value = values[i];
        else
            missing[i] = true;
    }
    // Appending waits until every found entry has its value: push_back may reallocate the entries,
    // which would invalidate the iterators in found.
    for (size_t i = 0; i < SlotKeys.size(); ++i) {
        if (missing[i])
            section->entries.push_back({key + std::string(SlotKeys[i]), values[i]});
    }
}

void HotkeyStore::SetSlot(int bar, int slot, int32_t id, int32_t type, const std::string& param, bool useCursor) {
    // The only range check before the array is indexed; SaveSlot does none of its own.
    if (bar < 1 || bar > Bars || !IsSlot(slot))
        return;
    HotkeyEntry entry{id, type, id != 0 ? param : std::string(), useCursor};
    HotkeyEntry& stored = bars[static_cast<size_t>(bar - 1)][static_cast<size_t>(slot)];
    // Until the first full save even an unchanged slot goes on, because that call still has to
    // write all the slots.
    if (stored == entry && saved)
        return;
    // Taken before the new entry overwrites the stored one; a first save of an equal entry writes
    // the configuration but emits nothing.
    bool same = stored == entry;
    stored = std::move(entry);
    if (saved) {
        SaveSlot(bar - 1, slot);
    } else {
        Save();
        saved = true;
    }
    if (!same)
        changed.Emit();
}

void HotkeyStore::SetFromServer(int barIndex, int slot, int32_t id, bool overwrite) {
    if (barIndex < 0 || barIndex >= Bars || !IsSlot(slot))
        return;
    if (bars[static_cast<size_t>(barIndex)][static_cast<size_t>(slot)].id != 0 && !overwrite)
        return;
    // SetSlot counts bars from 1. Id 246 at bar index 0, slot 3 becomes SetSlot(1, 3, 246, 2, "",
    // false); other ids get type 0.
    SetSlot(barIndex + 1, slot, id, id == ServerSpecialActionId ? SpecialActionType : 0, std::string(), false);
}

bool HotkeyStore::IsExpanded() const {
    return options.GetExpandedHotkeys();
}

bool HotkeyStore::IsLocked() const {
    return options.GetLockedHotkeys();
}

void HotkeyStore::ToggleExpanded() {
    options.SetExpandedHotkeys(!options.GetExpandedHotkeys());
    // Emitted after the option is flipped, so a listener that asks IsExpanded gets the new value.
    changed.Emit();
}

void HotkeyStore::ToggleLocked() {
    options.SetLockedHotkeys(!options.GetLockedHotkeys());
    changed.Emit();
}
