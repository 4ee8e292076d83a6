/*
 * Finds the action for a key press in KeybindTable and tracks which actions are pressed.
 * FindPressed flags the action it returns and passes over flagged ones, so the same action is not
 * returned again until Release or ReleaseAll clears it. The key-name source and the movement
 * listener are shared by the whole program and may be unset.
 */
#include "settings/Keybinds.h"

#include "engine/KWindow.h"
#include "settings/KeybindTable.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace {

std::function<std::string(int key)> keyNameSource;
std::function<void(KeybindAction* action)> movementKeyListener;

// Left Ctrl needs bit 8, left Alt bit 64, left Shift bit 1; any other modifier never matches.
bool IsHeld(int32_t modifier, int32_t bits) {
    switch (modifier) {
    case 0:
        return true;
    case KeyLeftCtrl:
        return (bits & ModCtrl) != 0;
    case KeyLeftAlt:
        return (bits & ModAlt) != 0;
    case KeyLeftShift:
        return (bits & ModShift) != 0;
    default:
        return false;
    }
}

// Only the modifiers a combo asks for are tested, and extra ones held do no harm. Under the
// defaults, F1 with Ctrl held matches both "Slot F1" and "Slot CF1"; FindPressed decides between
// them.
bool Matches(const KeybindAction& action, int32_t key, int32_t bits) {
    for (const std::optional<KeyCombo>& combo : action.combos) {
        if (combo && combo->key != 0 && combo->key == key &&
            std::all_of(std::begin(combo->modifiers), std::end(combo->modifiers),
                        [bits](int32_t modifier) { return IsHeld(modifier, bits); }))
            return true;
    }
    return false;
}

// Modifiers are left out, so an action bound to Ctrl+F is still found when Ctrl went up before F.
bool HasKey(const KeybindAction& action, int32_t key) {
    return std::any_of(
        std::begin(action.combos), std::end(action.combos),
        [key](const std::optional<KeyCombo>& combo) { return combo.value_or(KeyCombo{}).key == key; });
}

} // namespace

KeybindAction* Keybinds::FindPressed(const InputEvent& event) {
    if (!IsBindableKey(event.a))
        return nullptr;
    // Only more modifiers displace a match, so among equals the earliest in the table stays.
    KeybindAction* best = nullptr;
    // Below zero, so that an action without modifiers can be the first match. For Ctrl+F1, "Slot
    // F1" is met first with 0 and "Slot CF1" then replaces it with 1.
    int bestModifiers = -1;
    for (KeybindAction* action : KeybindTable) {
        if (action->pressed || !Matches(*action, event.a, event.c))
            continue;
        // The rank is the highest count over the action's places, not that of the combo that
        // matched.
        int modifiers = action->ModifierCount();
        if (modifiers > bestModifiers) {
            best = action;
            bestModifiers = modifiers;
        }
    }
    if (best)
        best->pressed = true;
    return best;
}

void Keybinds::Release(const InputEvent& event) {
    // Letting go of a modifier clears nothing unless it is itself bound as a key.
    for (KeybindAction* action : KeybindTable) {
        if (action->pressed && HasKey(*action, event.a))
            action->pressed = false;
    }
    // Calling an empty std::function throws, hence the test.
    if (!movementKeyListener)
        return;
    // A second pass, so the listener runs when all flags for this key are already cleared. It gets
    // every action with the key, pressed or not and of whatever category.
    for (KeybindAction* action : KeybindTable) {
        if (HasKey(*action, event.a))
            movementKeyListener(action);
    }
}

void Keybinds::ReleaseAll() {
    for (KeybindAction* action : KeybindTable)
        action->pressed = false;
}

void Keybinds::ResetDefaults() {
    for (KeybindAction* action : KeybindTable)
        action->RestoreDefaults();
}

// FindPressed asks this first, so a combo with one of these keys does not trigger even when it was
// read from a saved value. 0 marks an empty place.
bool Keybinds::IsBindableKey(int key) {
    return key != 0 && key != SDLK_RETURN && key != SDLK_SPACE && key != SDLK_NUMLOCKCLEAR;
}

bool Keybinds::IsModifierKey(int key) {
    return key == KeyLeftCtrl || key == KeyLeftAlt || key == KeyLeftShift;
}

bool Keybinds::IsStandaloneKey(int key, uint16_t modifiers) {
    if (modifiers & ModCtrl)
        return true;
    // Arrows are decided here for good: Shift+Up is refused, while Shift+F1 passes below.
    if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT)
        return (modifiers & ModShift) == 0;
    // The ranges rest on SDL's consecutive codes; keypad 0 lies after keypad 9 and is outside.
    return IsModifierKey(key) || (key >= SDLK_F1 && key <= SDLK_F12) ||
           (key >= SDLK_KP_1 && key <= SDLK_KP_9) || (key >= KeyMouse4 && key <= KeyScrollDown);
}

std::array<int, 3> Keybinds::CurrentModifiers(KWindow& window) {
    std::array<int, 3> places{};
    size_t next = 0;
    for (int modifier : {KeyLeftCtrl, KeyLeftAlt, KeyLeftShift}) {
        // Filled from the front without gaps: Alt and Shift held give {KeyLeftAlt, KeyLeftShift,
        // 0}.
        if (window.IsKeyDown(modifier))
            places[next++] = modifier;
    }
    return places;
}

std::string Keybinds::KeyName(int key) {
    return keyNameSource ? keyNameSource(key) : std::string();
}

void Keybinds::SetKeyNameSource(std::function<std::string(int key)> source) {
    keyNameSource = std::move(source);
}

void Keybinds::SetMovementKeyListener(std::function<void(KeybindAction* action)> listener) {
    movementKeyListener = std::move(listener);
}
