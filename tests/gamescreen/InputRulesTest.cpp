// The keyboard routing rules as tables: held directions, Return, binding look-ups, chat keys and names.
#include "gamescreen/InputRules.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace InputRules;

namespace {

// Entries for the held directions given (1 to 8).
std::array<bool, 8> Held(std::initializer_list<int> directions) {
    // The empty braces set all eight flags to false. Without them the array would start with
    // indeterminate values, and directions left out of the list could read as held.
    std::array<bool, 8> held{};
    // Direction 1 lies at index 0, so {7} sets index 6. A direction outside 1 to 8 would write
    // outside the array; one named twice just sets its flag again.
    for (int direction : directions)
        held[static_cast<size_t>(direction - 1)] = true;
    return held;
}

} // namespace

TEST(InputRulesTest, HeldDirections) {
    struct Case {
        std::array<bool, 8> held;
        bool diagonal;
        int expected;
    };
    // With diagonals on, neighbours among 1 to 4 join: 1 and 2 give 5, 2 and 3 give 6, 3 and 4
    // give 7, 4 and 1 give 8. With them off, {1, 2} falls back to the lower, 1. Opposites such as
    // {1, 3} do not join and also give the lower. Of three held keys the first pair counts, so {2,
    // 3, 4} gives 6 and not 7.
    const Case cases[] = {
        {Held({}), true, 0},           {Held({3}), true, 3},        {Held({1, 2}), true, 5},
        {Held({1, 2}), false, 1},      {Held({2, 3}), true, 6},     {Held({3, 4}), true, 7},
        {Held({4, 1}), true, 8},       {Held({1, 3}), true, 1},     {Held({1, 2, 3}), true, 5},
        {Held({2, 3, 4}), true, 6},    {Held({7}), false, 7},       {Held({6, 8}), true, 6},
    };
    for (const Case& c : cases) {
        // Spells the held set as digits, so that a failing row for {1, 2, 3} is named by "123".
        std::string held;
        for (size_t i = 0; i < 8; ++i)
            if (c.held[i])
                held += std::to_string(i + 1);
        EXPECT_EQ(HeldDirection(c.held, c.diagonal), c.expected) << held << " diagonal " << c.diagonal;
    }
}

// Either of the first two flags is enough by itself, whatever the option. With both off, the last
// flag counts only together with the option value SpacebarTurns; the same flag with option 1 still
// walks.
TEST(InputRulesTest, TurnOnly) {
    EXPECT_FALSE(IsTurnOnly(false, false, 1, true));
    EXPECT_TRUE(IsTurnOnly(true, false, 1, false));
    EXPECT_TRUE(IsTurnOnly(false, true, 1, false));
    EXPECT_TRUE(IsTurnOnly(false, false, SpacebarTurns, true));
    EXPECT_FALSE(IsTurnOnly(false, false, SpacebarTurns, false));
}

TEST(InputRulesTest, ReturnKey) {
    struct Case {
        bool defaultButton, log, fight, active;
        ReturnKey expected;
    };
    // The rows fix an order of precedence. A default button wins even when log and fight are set
    // too, then the log wins whether or not the line is active, and only then does fight mode tell
    // OpenTyping (line not active) from Send (line active).
    const Case cases[] = {
        {true, true, true, false, ReturnKey::Ignore},   {false, true, true, false, ReturnKey::Shake},
        {false, true, false, true, ReturnKey::Shake},   {false, false, true, false, ReturnKey::OpenTyping},
        {false, false, true, true, ReturnKey::Send},    {false, false, false, false, ReturnKey::Send},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideReturn(c.defaultButton, c.log, c.fight, c.active), c.expected)
            << c.defaultButton << c.log << c.fight << c.active;
}

TEST(InputRulesTest, BindingLookUps) {
    constexpr int Letter = 'w';
    // SDL sets bit 30 in the codes of keys that produce no character, which keeps this value apart
    // from a character code such as 'w'.
    constexpr int Arrow = 0x40000052;
    struct Case {
        const char* name;
        // Filled by position: the key, fight mode, the chat line open within it, a flag set here
        // for arrows and wheel but not for letters, Move Items open, another text box focused, and
        // the pointer over the map. Swapping two flags would still compile, so keep the order of
        // the struct.
        BindingFacts facts;
        bool expected;
    };
    // A letter reaches the bindings only in fight mode with the line closed, since otherwise it is
    // text. An arrow gets through even while chatting, but not past Move Items or another text
    // box. The wheel depends on being over the map.
    const Case cases[] = {
        {"typing in the chat line", {Letter, false, false, false, false, false, false}, false},
        {"a letter in fight mode", {Letter, true, false, false, false, false, false}, true},
        {"a letter while the line is open in fight mode", {Letter, true, true, false, false, false, false}, false},
        {"an arrow while chatting", {Arrow, false, false, true, false, false, false}, true},
        {"an arrow while Move Items is open", {Arrow, true, false, true, true, false, false}, false},
        {"an arrow in another text box", {Arrow, true, false, true, false, true, false}, false},
        {"the wheel over the map", {KeyScrollUp, false, false, true, false, false, true}, true},
        {"the wheel over a window", {KeyScrollDown, false, false, true, false, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LooksUpBindings(c.facts), c.expected) << c.name;
}

TEST(InputRulesTest, ChatKeys) {
    struct Case {
        int key;
        bool shift;
        ChatKey expected;
    };
    // Shift turns Tab round, while Up and Down do something only with Shift. Other keys give None
    // even with Shift held, so they stay free for other uses.
    const Case cases[] = {
        {SDLK_TAB, false, ChatKey::NextChannel}, {SDLK_TAB, true, ChatKey::PreviousChannel},
        {SDLK_UP, true, ChatKey::OlderLine},     {SDLK_DOWN, true, ChatKey::NewerLine},
        {SDLK_UP, false, ChatKey::None},         {SDLK_DOWN, false, ChatKey::None},
        {'w', true, ChatKey::None},              {SDLK_LEFT, true, ChatKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideChatKey(c.key, c.shift), c.expected) << c.key << " shift " << c.shift;
}

// The name runs from after the bracketed time to the next colon, so neither the colon in "12:30"
// nor the one after "hello" splits it. A line without the time, without a colon after it or with
// nothing before that colon has no sender and gives an empty string.
TEST(InputRulesTest, ChatSenders) {
    EXPECT_EQ(ChatSender("[12:30] Ann Lee: hello: there"), "Ann Lee");
    EXPECT_EQ(ChatSender("[12:30] Ann"), "");
    EXPECT_EQ(ChatSender("Ann: hello"), "");
    EXPECT_EQ(ChatSender("[12:30] : hi"), "");
    EXPECT_EQ(ChatSender(""), "");
}

TEST(InputRulesTest, CopyKeys) {
    struct Case {
        bool chatLineSelected;
        std::string selection;
        bool looksLikeLink;
        bool allowedLink;
        CopyKey expected;
    };
    // A selected chat line gives Nothing before the selection is judged, so even a link that is
    // not allowed raises no warning there. The allowed flag matters only when the text looks like
    // a link: "hello" has it false and is still copied.
    const Case cases[] = {
        {false, "", false, false, CopyKey::Nothing},
        {true, "hello", false, false, CopyKey::Nothing},
        {true, "evil.com", true, false, CopyKey::Nothing},
        {false, "hello", false, false, CopyKey::Copy},
        {false, "www.talvrin.com", true, true, CopyKey::Copy},
        {false, "evil.com", true, false, CopyKey::Warn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideCopy(c.chatLineSelected, c.selection, c.looksLikeLink, c.allowedLink), c.expected)
            << c.selection << " line selected " << c.chatLineSelected;
}

TEST(InputRulesTest, WindowKeys) {
    struct Case {
        const char* name;
        // By position: the key, Ctrl, the game master window open, the level of the own creature
        // (-1 when there is none) and the camera window open.
        WindowKeyFacts facts;
        WindowKey expected;
    };
    // Level 3 is the least that opens the game master window: 3 and 5 pass, 2 fails, and -1 fails
    // by the same comparison. The camera window asks for no level, so -1 still opens it. A window
    // that is already open is not opened again.
    const Case cases[] = {
        {"Ctrl+Y for a game master", {'y', true, false, 3, false}, WindowKey::GMWindow},
        {"Ctrl+Y above the least level", {'y', true, false, 5, false}, WindowKey::GMWindow},
        {"Ctrl+Y below it", {'y', true, false, 2, false}, WindowKey::None},
        {"Ctrl+Y without an own creature", {'y', true, false, -1, false}, WindowKey::None},
        {"Ctrl+Y with the window open", {'y', true, true, 3, false}, WindowKey::None},
        {"Y alone", {'y', false, false, 3, false}, WindowKey::None},
        {"Ctrl+,", {',', true, false, -1, false}, WindowKey::CameraWindow},
        {"Ctrl+, with the camera window open", {',', true, false, -1, true}, WindowKey::None},
        {", alone", {',', false, false, -1, false}, WindowKey::None},
        {"Ctrl+another key", {'x', true, false, 3, false}, WindowKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideWindowKey(c.facts), c.expected) << c.name;
}

TEST(InputRulesTest, SpaceStepsTheBattleTarget) {
    struct Case {
        const char* name;
        int key;
        SpaceFacts facts;
        int expected;
    };
    // The facts are the option, fight mode, typing in the chat line, another text box focused,
    // Ctrl and Shift. Only option 1 steps: 2 and 0 both give NoTargetStep. Ctrl is looked at
    // before Shift, so both together give 0, not 1.
    const Case cases[] = {
        {"Space in fight mode", ' ', {1, true, false, false, false, false}, 2},
        {"with Ctrl: the first", ' ', {1, true, false, false, true, false}, 0},
        {"with Shift: the one before", ' ', {1, true, false, false, false, true}, 1},
        {"Ctrl before Shift", ' ', {1, true, false, false, true, true}, 0},
        {"another option", ' ', {2, true, false, false, false, false}, NoTargetStep},
        {"option off", ' ', {0, true, false, false, false, false}, NoTargetStep},
        {"out of fight mode", ' ', {1, false, false, false, false, false}, NoTargetStep},
        {"typing in the chat line", ' ', {1, true, true, false, false, false}, NoTargetStep},
        {"another text box focused", ' ', {1, true, false, true, false, false}, NoTargetStep},
        {"another key", 'x', {1, true, false, false, false, false}, NoTargetStep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleTargetStep(c.key, c.facts), c.expected) << c.name;
}
