#include "stores/HotkeyStore.h"

#include "settings/IniFile.h"
#include "settings/Options.h"

#include <algorithm>

namespace {

constexpr int FightSlotsBegin = 12;
constexpr int FightSlotsEnd = 24;
const char* const TypeSuffix = "type";
const char* const ParamSuffix = "param";
const char* const CursorSuffix = "cursor";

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
    if (bar < 1 || bar > Bars)
        return nullptr;
    return &bars[static_cast<size_t>(bar - 1)];
}

std::string HotkeyStore::KeyName(int slot) {
    std::string name = "F";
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
    const std::array<std::string, 4> keys{key, key + TypeSuffix, key + ParamSuffix, key + CursorSuffix};
    IniFile& ini = *options.mainFile;
    IniSection* section = ini.FindSection(sectionName);
    if (entry.id == 0) {
        // The first entry of each key is the one a lookup finds and a removal takes.
        if (!section)
            return;
        for (const std::string& name : keys) {
            auto found = std::find_if(section->entries.begin(), section->entries.end(),
                                      [&](const IniEntry& candidate) { return candidate.key == name; });
            if (found != section->entries.end())
                section->entries.erase(found);
        }
        return;
    }
    const std::array<std::string, 4> values{std::to_string(entry.id), std::to_string(entry.type), entry.param,
                                            entry.useCursor ? "true" : "false"};
    if (!section) {
        for (size_t i = 0; i < keys.size(); ++i)
            ini.SetString(sectionName, keys[i], values[i]);
        return;
    }
    // One pass over the section finds all four keys; missing ones are appended in key order.
    std::array<IniEntry*, 4> found{};
    for (IniEntry& candidate : section->entries) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!found[i] && candidate.key == keys[i])
                found[i] = &candidate;
        }
    }
    std::array<bool, 4> missing{};
    for (size_t i = 0; i < keys.size(); ++i) {
        if (found[i])
            found[i]->value = values[i];
        else
            missing[i] = true;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (missing[i])
            section->entries.push_back({keys[i], values[i]});
    }
}

void HotkeyStore::SetSlot(int bar, int slot, int32_t id, int32_t type, const std::string& param, bool useCursor) {
    if (bar < 1 || bar > Bars || !IsSlot(slot))
        return;
    HotkeyEntry entry{id, type, id != 0 ? param : std::string(), useCursor};
    HotkeyEntry& stored = bars[static_cast<size_t>(bar - 1)][static_cast<size_t>(slot)];
    if (stored == entry && saved)
        return;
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
    changed.Emit();
}

void HotkeyStore::ToggleLocked() {
    options.SetLockedHotkeys(!options.GetLockedHotkeys());
    changed.Emit();
}
