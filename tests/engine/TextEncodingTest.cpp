/*
 * Checks the conversions between Latin-1 and UTF-8, including what is dropped when a character has
 * no printable Latin-1 byte.
 */
#include "engine/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, Latin1ToUtf8EncodesHighBytesAsTwo) {
    // 0xE9 splits into its top two bits, 0xC0 | 3, and its low six, 0x80 | 0x29.
    EXPECT_EQ(Latin1ToUtf8("\xE9"), "\xC3\xA9");
    EXPECT_EQ(Latin1ToUtf8("\x80"), "\xC2\x80");
    EXPECT_EQ(Latin1ToUtf8("plain ascii"), "plain ascii");
    EXPECT_EQ(Latin1ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TextEncoding, Utf8CharToLatin1Table) {
    // 0 means that the input is not exactly one printable character. C1 A9 would decode to 0x69,
    // but that is an overlong form and is refused.
    struct Case {
        std::string in;
        unsigned char out;
    } cases[] = {
        {"\xC3\xBF", 0xFF}, {"\x7F", 0x7F},         {"\n", 0},      {"\xE2\x82\xAC", 0},
        {"", 0},            {"\xC2\x80", 0x80},     {"A", 'A'},     {"AB", 0},
        {"\xC1\xA9", 0},    {"\xC3\x41", 0},        {" ", ' '},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8CharToLatin1(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextEncoding, Utf8ToLatin1DropsWhatItCannotShow) {
    // The lead byte E2 takes the next two bytes with it even if they are plain letters, so only
    // "C" is left of "ABC". The literals are split because "A" would otherwise be read as part of
    // the hex escape.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"two\nwords", "twowords"},
        {"end\xC3", "end"},
        {"\xE2" "A", ""},
        {"\xE2" "ABC", "C"},
        {"a\xA9z", "az"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 "},
        {"\xF0\x9F\x98\x80!", "!"},
        {"\xFF\xFEok", "ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToLatin1(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextEncoding, RoundTripOfEveryPrintableByte) {
    std::string all;
    for (int b = 0x20; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}
