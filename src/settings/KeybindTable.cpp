/*
 * Builds the actions once into a vector and publishes arrays of pointers into it. The order of the
 * emplace_back calls gives each action its index, and the slot and movement tables select by
 * index, so a call inserted or moved shifts what they point to. The vector stands above the tables
 * because objects of one source file are initialised in order of definition. Across source files
 * that order is not fixed, so no static initialiser elsewhere may rely on the tables.
 */
#include "settings/KeybindTable.h"

#include "engine/InputEvent.h"

#include <SDL_keycode.h>

#include <vector>

namespace {

KeyCombo Key(int32_t key) {
    return KeyCombo{key, {0, 0, 0}};
}
KeyCombo WithCtrl(int32_t key) {
    return KeyCombo{key, {KeyLeftCtrl, 0, 0}};
}
KeyCombo WithShift(int32_t key) {
    return KeyCombo{key, {KeyLeftShift, 0, 0}};
}

std::vector<KeybindAction> BuildActions() {
    std::vector<KeybindAction> actions;
    actions.reserve(70);
    // SDL numbers F1 to F12 consecutively, so i = 11 gives F12. These are indexes 0 to 11.
    for (int i = 0; i < 12; ++i)
        actions.emplace_back("Hotkeys", "Slot F" + std::to_string(i + 1), Key(SDLK_F1 + i));
    // The SDL keycode of a digit is its character code, so '0' + i is the key of digit i. Slots 1
    // to 9 get indexes 12 to 20, and slot 0 follows at 21.
    for (int i = 1; i <= 9; ++i)
        actions.emplace_back("Hotkeys", "Slot " + std::to_string(i), Key('0' + i));
    actions.emplace_back("Hotkeys", "Slot 0", Key('0'));
    actions.emplace_back("Hotkeys", "Slot MC", Key(KeyMouseMiddle));
    actions.emplace_back("Hotkeys", "Slot M4", Key(KeyMouse4));
    for (int i = 0; i < 12; ++i)
        actions.emplace_back("Hotkeys", "Slot CF" + std::to_string(i + 1), WithCtrl(SDLK_F1 + i));
    // Indexes 36 to 47, the last that SlotKeybinds covers. A new slot action has to come before
    // "Expand Slots", and the 48 has to grow with it.
    for (int i = 0; i < 12; ++i)
        actions.emplace_back("Hotkeys", "Slot SF" + std::to_string(i + 1), WithShift(SDLK_F1 + i));
    actions.emplace_back("Hotkeys", "Expand Slots", WithCtrl('h'));
    actions.emplace_back("Character", "Toggle Fight Mode", WithCtrl('f'));
    actions.emplace_back("Character", "Log out", WithCtrl('l'));
    actions.emplace_back("Character", "Take Screenshot", KeyCombo{'s', {KeyLeftCtrl, KeyLeftAlt, 0}});
    actions.emplace_back("Windows", "Bestiary", WithCtrl('b'));
    actions.emplace_back("Windows", "Guild", WithCtrl('g'));
    actions.emplace_back("Windows", "Hunt Analyzer", WithCtrl('u'));
    actions.emplace_back("Windows", "Item Library", WithCtrl('i'));
    actions.emplace_back("Windows", "World Map", WithCtrl('m'));
    actions.emplace_back("Windows", "Options", WithCtrl('o'));
    actions.emplace_back("Windows", "Party Analyzer", WithCtrl('p'));
    actions.emplace_back("Windows", "Send Report", WithCtrl('r'));
    actions.emplace_back("Windows", "Talents", WithCtrl('t'));
    actions.emplace_back("Windows", "Quest Log", WithCtrl('q'));
    // From here on come indexes 62 to 69, which MovementKeybinds names by number. Their defaults
    // fill all three places, so no place is free after a reset.
    actions.emplace_back("Movement", "Up", Key(SDLK_UP), Key('w'), Key(SDLK_KP_8));
    actions.emplace_back("Movement", "Left", Key(SDLK_LEFT), Key('a'), Key(SDLK_KP_4));
    actions.emplace_back("Movement", "Down", Key(SDLK_DOWN), Key('s'), Key(SDLK_KP_2));
    actions.emplace_back("Movement", "Right", Key(SDLK_RIGHT), Key('d'), Key(SDLK_KP_6));
    actions.emplace_back("Movement", "Northwest", Key('q'), Key(SDLK_HOME), Key(SDLK_KP_7));
    actions.emplace_back("Movement", "Northeast", Key('e'), Key(SDLK_PAGEUP), Key(SDLK_KP_9));
    actions.emplace_back("Movement", "Southeast", Key('c'), Key(SDLK_PAGEDOWN), Key(SDLK_KP_3));
    actions.emplace_back("Movement", "Southwest", Key('z'), Key(SDLK_END), Key(SDLK_KP_1));
    return actions;
}

// Never resized after this, so the addresses below stay valid for the whole run.
std::vector<KeybindAction> actions = BuildActions();

// Indexes are not checked: each must be below the size of actions.
template <size_t N> std::array<KeybindAction*, N> Pick(const std::array<int, N>& indexes) {
    std::array<KeybindAction*, N> picked{};
    for (size_t i = 0; i < N; ++i)
        picked[i] = &actions[static_cast<size_t>(indexes[i])];
    return picked;
}

template <size_t N> std::array<int, N> FirstIndexes() {
    std::array<int, N> indexes{};
    for (size_t i = 0; i < N; ++i)
        indexes[i] = static_cast<int>(i);
    return indexes;
}

} // namespace

// The 70 must not exceed the number of actions built above, or Pick would take addresses past the
// end of the vector.
const std::array<KeybindAction*, 70> KeybindTable = Pick(FirstIndexes<70>());
const std::array<KeybindAction*, 48> SlotKeybinds = Pick(FirstIndexes<48>());
// In build order 62 to 65 are Up, Left, Down, Right and 66 to 69 are Northwest, Northeast,
// Southeast, Southwest; hence 64 for Down comes first and 69 for Southwest fifth.
const std::array<KeybindAction*, 8> MovementKeybinds =
    Pick(std::array<int, 8>{64, 63, 62, 65, 69, 66, 67, 68});
// Spelled exactly like the categories passed to emplace_back above.
const std::array<std::string, 4> KeybindCategories = {"Movement", "Hotkeys", "Windows", "Character"};
