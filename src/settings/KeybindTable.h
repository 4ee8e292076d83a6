#pragma once
#include "settings/KeybindAction.h"

#include <array>
#include <string>

// The 70 bindable actions, built before main and alive until the end: in this order they are
// matched, loaded, saved and listed.
extern const std::array<KeybindAction*, 70> KeybindTable;
// Entry i is the action of action-bar slot i: the first 48 actions of KeybindTable.
extern const std::array<KeybindAction*, 48> SlotKeybinds;
// Entry i is the action of direction code i + 1: Down, Left, Up, Right, Southwest, Northwest,
// Northeast, Southeast.
extern const std::array<KeybindAction*, 8> MovementKeybinds;
// The order in which the hotkeys tab groups its rows.
extern const std::array<std::string, 4> KeybindCategories;
