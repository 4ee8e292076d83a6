// The keyboard routing rules as tables: held directions, Return, binding look-ups, chat names.
#include "gamescreen/InputRules.h"

#include <gtest/gtest.h>

using namespace InputRules;

namespace {

// Entries for the held directions given (1 to 8).
std::array<bool, 8> Held(std::initializer_list<int> directions) {
    std::array<bool, 8> held{};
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
    const Case cases[] = {
        {Held({}), true, 0},           {Held({3}), true, 3},        {Held({1, 2}), true, 5},
        {Held({1, 2}), false, 1},      {Held({2, 3}), true, 6},     {Held({3, 4}), true, 7},
        {Held({4, 1}), true, 8},       {Held({1, 3}), true, 1},     {Held({1, 2, 3}), true, 5},
        {Held({2, 3, 4}), true, 6},    {Held({7}), false, 7},       {Held({6, 8}), true, 6},
    };
    for (const Case& c : cases) {
        std::string held;
        for (size_t i = 0; i < 8; ++i)
            if (c.held[i])
                held += std::to_string(i + 1);
        EXPECT_EQ(HeldDirection(c.held, c.diagonal), c.expected) << held << " diagonal " << c.diagonal;
    }
}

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
    constexpr int Arrow = 0x40000052;
    struct Case {
        const char* name;
        BindingFacts facts;
        bool expected;
    };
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

TEST(InputRulesTest, ChatSenders) {
    EXPECT_EQ(ChatSender("[12:30] Ann Lee: hello: there"), "Ann Lee");
    EXPECT_EQ(ChatSender("[12:30] Ann"), "");
    EXPECT_EQ(ChatSender("Ann: hello"), "");
    EXPECT_EQ(ChatSender("[12:30] : hi"), "");
    EXPECT_EQ(ChatSender(""), "");
}
