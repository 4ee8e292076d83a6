#include "engine/WordWrap.h"
#include "engine/KFont.h"
#include "engine/TextSplit.h"

#include <gtest/gtest.h>

namespace {

// Every glyph 10 pixels wide, no sheet.
KFont TenPixelFont() {
    FontMetrics metrics;
    for (int32_t& w : metrics.widths)
        w = 10;
    return KFont(metrics);
}

} // namespace

TEST(SplitString, PiecesBetweenDelimiters) {
    struct Case {
        std::string text, delimiter;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a|b||c|", "|", {"a", "b", "c"}},
        {"", "|", {}},
        {"whole", "|", {"whole"}},
        {"||", "|", {}},
        {"one::two:three::", "::", {"one", "two:three"}},
        {"no cut", "", {"no cut"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitString(c.text, c.delimiter), c.pieces) << c.text;
}

TEST(WrapText, Cases) {
    KFont font = TenPixelFont();
    std::string word30(30, 'w');
    struct Case {
        std::string text;
        int maxWidth;
        std::string wrapped;
        int lines;
    } cases[] = {
        {"fits", 40, "fits", 1},
        {"two\nlines", 100, "two\nlines", 2},
        {"hello world", 60, "hello\nworld", 2},
        // No space within reach: the line ends after the byte that passed the width.
        {word30, 100, word30.substr(0, 11) + "\n" + word30.substr(11, 11) + "\n" + word30.substr(22), 3},
        // A space more than 20 bytes back is out of reach.
        {"a " + std::string(25, 'x'), 220, "a " + std::string(21, 'x') + "\n" + std::string(4, 'x'), 2},
        // A long word after a space: first the space breaks, then the word itself.
        {"ab cdefghij", 50, "ab\ncdefgh\nij", 3},
        // Breaks never reach back past a line feed of the text.
        {"a b\ncdefg", 30, "a b\ncdef\ng", 3},
    };
    for (const auto& c : cases) {
        int lines = 0;
        EXPECT_EQ(WrapText(font, c.maxWidth, c.text, &lines), c.wrapped) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    EXPECT_EQ(WrapText(font, 50, "no count", nullptr), "no\ncount");
}

TEST(WrapText, ColourCodesStayWholeAndMeasureNothing) {
    KFont font = TenPixelFont();
    const std::string red =
        std::string("\x01\xff", 2) + std::string(" \x20\xff", 3); // components 255, 32, 32, 255
    int lines = 0;
    // The code's own 0x20 bytes are not spaces to break at.
    EXPECT_EQ(WrapText(font, 40, "ab" + red + "cd ef", &lines), "ab" + red + "cd\nef");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(WrapText(font, 30, "abc" + red + "defg", &lines), "abc" + red + "d\nefg");
    EXPECT_EQ(WrapText(font, 100,
                       "\x02"
                       "ab\x05",
                       &lines),
              "\x02"
              "ab\x05");
}

TEST(WrapText, TextEndingInsideAColourCode) {
    KFont font = TenPixelFont();
    for (size_t cut = 1; cut <= 4; ++cut) {
        std::string text = "ab" + std::string("\x01\x10\x20\x30", cut);
        int lines = 0;
        // Exactly the bytes that exist come back, and nothing is read past the end.
        EXPECT_EQ(WrapText(font, 100, text, &lines), text);
        EXPECT_EQ(lines, 1);
    }
}

TEST(WrapText, TinyWidthsStillEnd) {
    KFont font = TenPixelFont();
    int lines = 0;
    EXPECT_EQ(WrapText(font, 0, "a b", &lines), "a\n\nb\n");
    EXPECT_EQ(WrapText(font, -5, " ", &lines), "\n");
}
