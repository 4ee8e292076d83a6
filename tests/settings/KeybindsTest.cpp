/*
 * Checks key bindings against the program-wide table of actions: lookup of a press, release,
 * saving and parsing as text, display text and defaults. The fixture puts the table into a known
 * state before each test, because a press marks its action as held and some tests overwrite combos
 * in the shared table. Key names come from a replaceable source, here a function with fixed names
 * for modifiers and mouse buttons, so the expected texts do not depend on a real window. Tests
 * feed events straight into Keybinds and compare action names or saved text.
 */
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"

#include "engine/KWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int F1 = SDLK_F1;

// Names as the window back end gives them.
std::string TestKeyName(int key) {
    switch (key) {
    case KeyLeftCtrl:
        return "Ctrl";
    case KeyLeftShift:
        return "Shift";
    case KeyLeftAlt:
        return "Alt";
    case KeyMouseMiddle:
        return "Mouse Middle";
    case KeyMouse4:
        return "Mouse 4";
    default:
        // SDL names letter keys by their capital, so 'b' shows as "B". Returning a std::string
        // copies the name out of SDL's own buffer.
        return SDL_GetKeyName(key);
    }
}

// Gives the table's own object, not a copy, so a combo written through it is what the next lookup
// uses. The name must be in the table, since the search result is dereferenced directly.
KeybindAction& Action(const std::string& name) {
    auto found = std::find_if(KeybindTable.begin(), KeybindTable.end(),
                              [&](const KeybindAction* action) { return action->name == name; });
    return **found;
}

// Sends a key-down through the lookup and turns a null result into "(none)". The call has a
// lasting effect: the action found stays held, and later calls pass over it until a release.
std::string Pressed(int key, int modifiers) {
    KeybindAction* action = Keybinds::FindPressed({EventKeyDown, key, 0, modifiers});
    return action ? action->name : "(none)";
}

class KeybindsTest : public testing::Test {
protected:
    // ResetDefaults leaves the held flags alone, so they are cleared separately; otherwise a key
    // held in an earlier test would hide its action in this one.
    KeybindsTest() {
        Keybinds::ResetDefaults();
        ReleaseAll();
        Keybinds::SetKeyNameSource(TestKeyName);
    }
    // A listener may capture locals of the test body, which are gone by now, so it must not
    // outlive the test.
    ~KeybindsTest() override {
        Keybinds::SetKeyNameSource(nullptr);
        Keybinds::SetMovementKeyListener(nullptr);
    }
    void ReleaseAll() {
        for (KeybindAction* action : KeybindTable)
            action->pressed = false;
    }
};

} // namespace

TEST_F(KeybindsTest, TablesHoldTheActionsInTheirOrder) {
    EXPECT_EQ(KeybindTable[0]->name, "Slot F1");
    EXPECT_EQ(KeybindTable[21]->name, "Slot 0");
    EXPECT_EQ(KeybindTable[48]->name, "Expand Slots");
    EXPECT_EQ(KeybindTable[69]->name, "Southwest");
    EXPECT_EQ(SlotKeybinds[22]->name, "Slot MC");
    EXPECT_EQ(SlotKeybinds[23]->name, "Slot M4");
    EXPECT_EQ(SlotKeybinds[47]->name, "Slot SF12");
    // Compares pointers: slot i and table entry i are one object, so a change through either table
    // shows in both.
    for (size_t i = 0; i < SlotKeybinds.size(); ++i)
        EXPECT_EQ(SlotKeybinds[i], KeybindTable[i]);
    std::vector<std::string> movement;
    for (const KeybindAction* action : MovementKeybinds)
        movement.push_back(action->name);
    // This order is not that of the main table: Southwest is fifth here but has index 69 there.
    EXPECT_EQ(movement, (std::vector<std::string>{"Down", "Left", "Up", "Right", "Southwest", "Northwest",
                                                  "Northeast", "Southeast"}));
    EXPECT_EQ(KeybindCategories, (std::array<std::string, 4>{"Movement", "Hotkeys", "Windows", "Character"}));
    EXPECT_EQ(Action("Take Screenshot").category, "Character");
    EXPECT_EQ(Action("Quest Log").category, "Windows");
}

// Each combo is saved as four numbers, the key and three modifier places, each ended by "|". In
// "98|1073742048|0|0|" 98 shows as B, 1073742048 as Ctrl, and the zeros are unused places. Up has
// three combos, hence twelve numbers. The shown text has its own modifier order: Take Screenshot
// stores Ctrl before Alt but reads "Alt + Ctrl + S".
TEST_F(KeybindsTest, DefaultsSaveAndShowAsDocumented) {
    struct Case {
        const char* action;
        const char* saved;
        const char* shown;
    } cases[] = {
        {"Bestiary", "98|1073742048|0|0|", "Ctrl + B"},
        {"Slot M4", "-2147483647|0|0|0|", "Mouse 4"},
        {"Slot MC", "-2147483645|0|0|0|", "Mouse Middle"},
        {"Take Screenshot", "115|1073742048|1073742050|0|", "Alt + Ctrl + S"},
        {"Up", "1073741906|0|0|0|119|0|0|0|1073741920|0|0|0|", "Up, W, Keypad 8"},
        {"Slot SF3", "1073741884|1073742049|0|0|", "Shift + F3"},
        {"Slot 0", "48|0|0|0|", "0"},
        {"Southwest", "122|0|0|0|1073741901|0|0|0|1073741913|0|0|0|", "Z, End, Keypad 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Action(c.action).Serialize(), c.saved) << c.action;
        EXPECT_EQ(Action(c.action).BindingsText(), c.shown) << c.action;
    }
}

// Extra held modifiers do not block a match, but a combo that needs more of them wins. Ctrl with S
// gives Down, as Take Screenshot also needs Alt; with both held, Take Screenshot wins. F1 with
// Ctrl and Shift fits two actions of one modifier each, and Slot CF1 comes before Slot SF1.
TEST_F(KeybindsTest, PressesFindTheActionWithTheMostModifiersFirst) {
    struct Case {
        int key;
        int modifiers;
        const char* action;
    } cases[] = {
        {'q', 0, "Northwest"},
        {'q', ModCtrl, "Quest Log"},
        {'s', ModCtrl, "Down"},
        {'s', ModCtrl | ModAlt, "Take Screenshot"},
        {F1, ModCtrl | ModShift, "Slot CF1"},
        {F1, 0, "Slot F1"},
        {F1, ModShift, "Slot SF1"},
        {'b', ModCtrl | ModShift | ModAlt, "Bestiary"},
        {KeyMouseMiddle, 0, "Slot MC"},
        {KeyMouseMiddle, ModCtrl, "Slot MC"},
        {SDLK_KP_8, ModNumLock, "Up"},
        {'x', 0, "(none)"},
        {0, 0, "(none)"},
        {SDLK_RETURN, 0, "(none)"},
        {SDLK_SPACE, ModCtrl, "(none)"},
        {SDLK_NUMLOCKCLEAR, 0, "(none)"},
    };
    for (const Case& c : cases) {
        // Each case starts with nothing held, or F1 and Q would skip the actions that earlier
        // cases pressed.
        ReleaseAll();
        EXPECT_EQ(Pressed(c.key, c.modifiers), c.action) << c.key << " " << c.modifiers;
    }
}

// Repeating one press walks down the matches: Quest Log is held after the first, so the second
// reaches Northwest and the third finds nothing. A single release of the key then frees both
// actions.
TEST_F(KeybindsTest, AHeldActionIsPassedOverUntilItsKeyIsReleased) {
    EXPECT_EQ(Pressed('q', ModCtrl), "Quest Log");
    EXPECT_EQ(Pressed('q', ModCtrl), "Northwest");
    EXPECT_EQ(Pressed('q', ModCtrl), "(none)");
    Keybinds::Release({EventKeyUp, 'q', 0, ModCtrl});
    EXPECT_FALSE(Action("Quest Log").pressed);
    EXPECT_FALSE(Action("Northwest").pressed);
    EXPECT_EQ(Pressed('q', ModCtrl), "Quest Log");
}

TEST_F(KeybindsTest, ReleasesReachTheGameScreenOnlyWhileOneListens) {
    Pressed('w', 0);
    Keybinds::Release({EventKeyUp, 'w', 0, 0});
    EXPECT_FALSE(Action("Up").pressed);

    std::vector<std::string> heard;
    Keybinds::SetMovementKeyListener([&](KeybindAction* action) { heard.push_back(action->name); });
    // Q was not pressed in this test and no Ctrl is given, yet both its actions are reported. A
    // release goes by the key alone, whatever the modifiers or held flags.
    Keybinds::Release({EventKeyUp, 'q', 0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"Quest Log", "Northwest"}));
    heard.clear();
    Keybinds::Release({EventKeyUp, 'x', 0, 0});
    EXPECT_TRUE(heard.empty());
}

// A mouse button's record carries the modifiers held with it: the button alone does not press a
// binding that also needs Ctrl.
TEST_F(KeybindsTest, AMouseButtonWithoutItsModifierDoesNotPressAModifiedMouseCombo) {
    // This overwrites the shared table entry; the next test's fixture puts the default back.
    Action("Slot M4").combos[0] = KeyCombo{KeyMouse4, {KeyLeftCtrl, 0, 0}};
    EXPECT_EQ(Pressed(KeyMouse4, 0), "(none)");
}

// Only whole groups of four count: "1|0|0|0|2|0" keeps the first and drops the rest. Groups past
// the third are ignored, and a number that is no number or does not fit an int reads as 0.
TEST_F(KeybindsTest, ParseCombosReadsWholeGroupsIntoThePlaces) {
    struct Case {
        const char* saved;
        const char* serialized;
    } cases[] = {
        {"98|1073742048|0|0|", "98|1073742048|0|0|"},
        {"98|1073742048|0", "(unchanged)"},
        {"", "(unchanged)"},
        {"0|0|0|0|", "0|0|0|0|"},
        {"1|0|0|0|2|0|0|0|3|0|0|0|4|0|0|0|5|0|0|0|", "1|0|0|0|2|0|0|0|3|0|0|0|"},
        {"1|0|0|0|2|0", "1|0|0|0|"},
        {"x|y|z|w|", "0|0|0|0|"},
        {"99999999999|1|2|3|", "0|1|2|3|"},
    };
    for (const Case& c : cases) {
        // A new action has no combo set and serializes to an empty string, which the check below
        // shows as "(unchanged)". That differs from "0|0|0|0|", a combo that is set but empty.
        KeybindAction action("Test", "Action", KeyCombo{});
        action.ParseCombos(c.saved);
        std::string serialized = action.Serialize();
        EXPECT_EQ(serialized.empty() ? "(unchanged)" : serialized, c.serialized) << c.saved;
    }
    // Parsing writes place by place and clears nothing: one group replaces the first combo and
    // leaves the second and third.
    KeybindAction kept("Test", "Kept", KeyCombo{});
    kept.ParseCombos("1|0|0|0|2|0|0|0|3|0|0|0|");
    kept.ParseCombos("7|0|0|0|");
    EXPECT_EQ(kept.Serialize(), "7|0|0|0|2|0|0|0|3|0|0|0|");
}

// Unset places are not written, so their position is lost: combos at 0 and 2 are saved as two
// groups and load into 0 and 1.
TEST_F(KeybindsTest, AGapBetweenPlacesClosesOnTheWayThroughTheFile) {
    KeybindAction action("Test", "Gap", KeyCombo{});
    action.combos[0] = KeyCombo{'a', {0, 0, 0}};
    action.combos[2] = KeyCombo{'c', {0, 0, 0}};
    std::string saved = action.Serialize();
    EXPECT_EQ(saved, "97|0|0|0|99|0|0|0|");
    KeybindAction loaded("Test", "Gap", KeyCombo{});
    loaded.ParseCombos(saved);
    EXPECT_TRUE(loaded.combos[0] && loaded.combos[1]);
    EXPECT_FALSE(loaded.combos[2]);
}

TEST_F(KeybindsTest, TextsOfCombos) {
    EXPECT_EQ(KeybindAction::ComboText(KeyCombo{'s', {KeyLeftCtrl, KeyLeftAlt, 0}}), "Alt + Ctrl + S");
    EXPECT_EQ(KeybindAction::ComboText(KeyCombo{0, {KeyLeftCtrl, 0, 0}}), "Ctrl + ");
    EXPECT_EQ(KeybindAction::ComboText(KeyCombo{}), "");
    KeybindAction none("Test", "None", KeyCombo{});
    EXPECT_EQ(none.BindingsText(), "");
    // A set but empty combo adds neither text nor a separator, so only "E" remains.
    none.combos[1] = KeyCombo{};
    none.combos[2] = KeyCombo{'e', {0, 0, 0}};
    EXPECT_EQ(none.BindingsText(), "E");
    // Without a name source each key has an empty name and only the separator is left.
    Keybinds::SetKeyNameSource(nullptr);
    EXPECT_EQ(KeybindAction::ComboText(KeyCombo{'s', {KeyLeftCtrl, 0, 0}}), " + ");
}

TEST_F(KeybindsTest, CombosCompareModifiersInAnyOrder) {
    EXPECT_EQ((KeyCombo{'s', {KeyLeftCtrl, KeyLeftAlt, 0}}), (KeyCombo{'s', {KeyLeftAlt, 0, KeyLeftCtrl}}));
    EXPECT_FALSE((KeyCombo{'s', {KeyLeftCtrl, 0, 0}}) == (KeyCombo{'s', {KeyLeftShift, 0, 0}}));
    EXPECT_FALSE((KeyCombo{'s', {0, 0, 0}}) == (KeyCombo{'d', {0, 0, 0}}));
    const KeybindAction& screenshot = Action("Take Screenshot");
    EXPECT_TRUE(screenshot.HasCombo('s', KeyLeftAlt, KeyLeftCtrl, 0));
    // Asking for key 0 without modifiers matches a free place. Take Screenshot fills one of its
    // three places and Up fills all three, so only the first matches.
    EXPECT_TRUE(screenshot.HasCombo(0, 0, 0, 0));
    EXPECT_FALSE(Action("Up").HasCombo(0, 0, 0, 0));
    EXPECT_TRUE(screenshot.HasFreeCombo());
    EXPECT_FALSE(Action("Up").HasFreeCombo());
    EXPECT_EQ(screenshot.ModifierCount(), 2);
    EXPECT_EQ(Action("Up").ModifierCount(), 0);
    KeybindAction keyless("Test", "Keyless", KeyCombo{});
    // Modifiers without a key do not count, so this combo gains no precedence.
    keyless.combos[0] = KeyCombo{0, {KeyLeftCtrl, KeyLeftAlt, KeyLeftShift}};
    EXPECT_EQ(keyless.ModifierCount(), 0);
}

// Both an unset place and an overwritten combo return to their defaults, while the held flag
// survives.
TEST_F(KeybindsTest, ResetDefaultsRestoresEveryPlaceButNotPressed) {
    Action("Up").combos[1].reset();
    Action("Bestiary").combos[0] = KeyCombo{'x', {0, 0, 0}};
    Action("Bestiary").pressed = true;
    Keybinds::ResetDefaults();
    EXPECT_EQ(Action("Up").BindingsText(), "Up, W, Keypad 8");
    EXPECT_EQ(Action("Bestiary").Serialize(), "98|1073742048|0|0|");
    EXPECT_TRUE(Action("Bestiary").pressed);
}

// The answer depends on the modifiers as well as the key. An arrow stands alone without modifiers
// or with Ctrl and Shift, but not with Shift only; a letter needs a modifier such as Ctrl.
TEST_F(KeybindsTest, KeyClasses) {
    struct Case {
        int key;
        uint16_t modifiers;
        bool standalone;
    } cases[] = {
        {SDLK_UP, ModShift, false}, {SDLK_UP, 0, true},
        {'a', ModCtrl, true},       {'a', 0, false},
        {KeyScrollUp, 0, true},     {KeyMouse4, 0, true},
        {KeyScrollDown, 0, true},   {F1, 0, true},
        {SDLK_F12, 0, true},        {SDLK_KP_5, 0, true},
        {SDLK_KP_0, 0, false},      {KeyLeftAlt, 0, true},
        {SDLK_RETURN, 0, false},    {SDLK_LEFT, ModCtrl | ModShift, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keybinds::IsStandaloneKey(c.key, c.modifiers), c.standalone) << c.key << " " << c.modifiers;
    for (int key : {0, 13, 32, 0x40000053})
        EXPECT_FALSE(Keybinds::IsBindableKey(key)) << key;
    EXPECT_TRUE(Keybinds::IsBindableKey('a'));
    EXPECT_TRUE(Keybinds::IsModifierKey(KeyLeftShift));
    EXPECT_FALSE(Keybinds::IsModifierKey(0x400000E4));
}

TEST_F(KeybindsTest, CurrentModifiersWithoutANativeWindowAreEmpty) {
    KWindow window;
    EXPECT_EQ(Keybinds::CurrentModifiers(window), (std::array<int, 3>{0, 0, 0}));
}
