/*
 * Converts the combos of one action to and from saved text, and derives match answers and display
 * text from them. The constructors fill defaults alone, so an action has no binding until
 * ParseCombos, RestoreDefaults or a direct write to combos gives it one. An unset place and a
 * place holding the all-zero combo are different states, which the methods treat differently.
 */
#include "settings/KeybindAction.h"

#include "engine/TextFormat.h"
#include "settings/Keybinds.h"

#include <algorithm>

bool operator==(const KeyCombo& a, const KeyCombo& b) {
    // A sum ignores order, so {Ctrl, Shift, 0} equals {Shift, 0, Ctrl}. It is unsigned so that odd
    // values from a saved text wrap instead of overflowing a signed int.
    auto sum = [](const KeyCombo& combo) {
        uint32_t total = 0;
        for (int32_t modifier : combo.modifiers)
            total += static_cast<uint32_t>(modifier);
        return total & 0xFFFF;
    };
    return a.key == b.key && sum(a) == sum(b);
}

KeybindAction::KeybindAction(std::string category, std::string name, KeyCombo defaultCombo)
    : category(std::move(category)),
      name(std::move(name)), defaults{defaultCombo, std::nullopt, std::nullopt} {}

KeybindAction::KeybindAction(std::string category, std::string name, KeyCombo first, KeyCombo second,
                             KeyCombo third)
    : category(std::move(category)), name(std::move(name)), defaults{first, second, third} {}

void KeybindAction::ParseCombos(const std::string& saved) {
    std::vector<std::string> pieces = Split(saved, "|");
    // Only whole groups count: "97|0|0|0|98|0" sets the first place to key 97 and ignores the
    // rest. Places without a group keep their old combo.
    for (size_t place = 0; place < 3 && pieces.size() >= (place + 1) * 4; ++place) {
        KeyCombo combo;
        combo.key = ParseIntOr(pieces[place * 4], 0);
        for (size_t m = 0; m < 3; ++m)
            combo.modifiers[m] = ParseIntOr(pieces[place * 4 + 1 + m], 0);
        combos[place] = combo;
    }
}

// Unset places leave no gap, so a combo held only in the third place is read back into the first.
// A set all-zero combo is written as "0|0|0|0|" and keeps its position.
std::string KeybindAction::Serialize() const {
    std::string out;
    for (const std::optional<KeyCombo>& combo : combos) {
        if (!combo)
            continue;
        out += std::to_string(combo->key) + "|";
        for (int32_t modifier : combo->modifiers)
            out += std::to_string(modifier) + "|";
    }
    return out;
}

bool KeybindAction::HasCombo(int key, int modifier1, int modifier2, int modifier3) const {
    KeyCombo wanted{key, {modifier1, modifier2, modifier3}};
    return std::any_of(std::begin(combos), std::end(combos), [&](const std::optional<KeyCombo>& combo) {
        return combo.value_or(KeyCombo{}) == wanted;
    });
}

bool KeybindAction::HasFreeCombo() const {
    // A place set to the all-zero combo is not free, although HasCombo treats it like an unset
    // one.
    return std::any_of(std::begin(combos), std::end(combos),
                       [](const std::optional<KeyCombo>& combo) { return !combo.has_value(); });
}

void KeybindAction::RestoreDefaults() {
    // Unset defaults are copied too, so an action with one default loses its second and third
    // binding.
    std::copy(std::begin(defaults), std::end(defaults), std::begin(combos));
}

int KeybindAction::ModifierCount() const {
    int most = 0;
    for (const std::optional<KeyCombo>& combo : combos) {
        // Keybinds does not match a combo with key 0, so its modifiers must not raise the rank of
        // the action.
        if (!combo || combo->key == 0)
            continue;
        int count = static_cast<int>(std::count_if(std::begin(combo->modifiers), std::end(combo->modifiers),
                                                   [](int32_t modifier) { return modifier != 0; }));
        most = std::max(most, count);
    }
    return most;
}

std::string KeybindAction::ComboText(const KeyCombo& combo) {
    std::string text = combo.key != 0 ? Keybinds::KeyName(combo.key) : std::string();
    for (int32_t modifier : combo.modifiers) {
        // Each name goes in front of the text so far: "S", then "Ctrl + S", then "Alt + Ctrl + S".
        if (modifier != 0)
            text = Keybinds::KeyName(modifier) + " + " + text;
    }
    return text;
}

std::string KeybindAction::BindingsText() const {
    std::vector<std::string> texts;
    for (const std::optional<KeyCombo>& combo : combos) {
        if (!combo)
            continue;
        std::string text = ComboText(*combo);
        // The all-zero combo has no text and would leave a bare ", " in the list.
        if (!text.empty())
            texts.push_back(text);
    }
    return JoinStrings(texts, ", ");
}
