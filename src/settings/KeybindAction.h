#pragma once
#include "engine/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>

// A key plus up to three modifier keys (KeyLeftCtrl, KeyLeftShift, KeyLeftAlt), filled from the
// first place; 0 is an empty place.
struct KeyCombo {
    int32_t key = 0;
    int32_t modifiers[3] = {0, 0, 0};

    // Same key and same modifiers in any order: the low 16 bits of the modifier sums agree,
    // and every subset of the three modifier codes has a sum of its own.
    friend bool operator==(const KeyCombo& a, const KeyCombo& b);
};

// One bindable action: up to three combos (the bindings) and three fixed defaults. All 70
// live for the whole run (KeybindTable) and are known by their address.
class KeybindAction {
public:
    KeybindAction(std::string category, std::string name, KeyCombo defaultCombo);
    KeybindAction(std::string category, std::string name, KeyCombo first, KeyCombo second, KeyCombo third);

    // Reads a saved value: groups of four numbers "key|mod|mod|mod|", at most three groups,
    // into the places from the first. Fewer than four numbers change nothing.
    void ParseCombos(const std::string& saved);
    // The saved value of the set places; empty when none is set.
    std::string Serialize() const;
    // Whether a place (an unset one counting as the all-zero combo) equals the combo.
    bool HasCombo(int key, int modifier1, int modifier2, int modifier3) const;
    bool HasFreeCombo() const;
    // Every place back to its default; pressed is left as it is.
    void RestoreDefaults();
    // The most modifiers any set place with a key holds.
    int ModifierCount() const;
    // Modifier names before the key's name, the last place first: "Alt + Ctrl + S".
    static std::string ComboText(const KeyCombo& combo);
    // The texts of the set places joined by ", ": "Up, W, Keypad 8".
    std::string BindingsText() const;
    void SetPressed(bool value) { pressed = value; }

    std::string category;
    std::string name;
    std::optional<KeyCombo> combos[3];
    std::optional<KeyCombo> defaults[3];
    // From the key press that triggered the action until one of its keys is released.
    bool pressed = false;
};
