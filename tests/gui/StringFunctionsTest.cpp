/*
 * Checks the lowering, replacing and splitting of strings, mostly with tables of inputs and
 * results. The two byte-string helpers build an input and its expected result separately, so
 * ToLower is measured against plain ASCII arithmetic and not against the C library.
 */
#include "gui/StringFunctions.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Starts at 1; the zero byte has its own check with an explicit length.
std::string EveryByte() {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    return all;
}

std::string EveryByteLowered() {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    return all;
}

} // namespace

TEST(StringFunctions, ToLowerLowersOnlyAsciiCapitals) {
    EXPECT_EQ(ToLower(EveryByte()), EveryByteLowered());
    EXPECT_EQ(ToLower("Long Sword \xC9p\xE9\xC0"), "long sword \xC9p\xE9\xC0");
    EXPECT_EQ(ToLower(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(StringFunctions, ToLowerIgnoresTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the returned text.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    std::string lowered = ToLower(EveryByte());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(lowered, EveryByteLowered());
}

TEST(StringFunctions, ReplaceAllTable) {
    // Replaced text is not searched again: banana grows to baanaanaa and stops, and aaaa becomes
    // aa, not a. An empty search string changes nothing.
    struct Case {
        std::string text, from, to, out;
    } cases[] = {
        {"banana", "a", "aa", "baanaanaa"},
        {"tea cup", "a ", "", "tecup"},
        {"aaaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"an apple", "an ", "", "apple"},
        {"xyz", "xyz", "", ""},
    };
    for (auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.out) << c.text << " / " << c.from;
    }
}

TEST(StringFunctions, SplitToListTable) {
    // Empty pieces count: a trailing delimiter adds one, and empty text gives one empty piece. An
    // empty delimiter leaves the text whole.
    struct Case {
        std::string text, delimiter;
        std::list<std::string> pieces;
    } cases[] = {
        {"a\n\nb", "\n", {"a", "", "b"}},   {"a|", "|", {"a", ""}},
        {"plain", "\n", {"plain"}},         {"", "\n", {""}},
        {"1::2::3", "::", {"1", "2", "3"}}, {"no delimiter", "", {"no delimiter"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitToList(c.text, c.delimiter), c.pieces) << testing::PrintToString(c.text);
}
