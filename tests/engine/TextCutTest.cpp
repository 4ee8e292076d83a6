/*
 * Checks CutText, which shortens a text to a pixel width, with a font of simple widths so the cuts
 * can be worked out by hand.
 */
#include "engine/TextCut.h"

#include "engine/KFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every glyph 10 pixels wide, "i" 2; spacing as asked.
std::unique_ptr<KFont> TenWide(int spacing) {
    FontMetrics metrics;
    for (int& width : metrics.widths)
        width = 10;
    metrics.widths['i' - 32] = 2;
    auto font = std::make_unique<KFont>(metrics);
    font->SetSpacing(spacing);
    return font;
}

} // namespace

TEST(CutText, EachFormMarksTheCutItsOwnWay) {
    // The dots are not measured: at width 30 "abcde" becomes "abc" and then gains them.
    // AfterThreeMore first drops three more characters, so the same text leaves only the dots.
    // OverLastThree writes them over the end, and here leaves "abc" unmarked with one character to
    // keep. Spacing counts between glyphs only: 3 * 10 + 2 * 2 = 34 fits exactly.
    struct Case {
        const char* text;
        int width;
        size_t keep;
        Ellipsis form;
        int spacing;
        const char* shown;
    } cases[] = {
        {"fits", 40, 0, Ellipsis::Appended, 0, "fits"},
        {"abcde", 30, 0, Ellipsis::Appended, 0, "abc..."},
        {"abcde", 30, 0, Ellipsis::AfterThreeMore, 0, "..."},
        {"abcdefg", 50, 0, Ellipsis::AfterThreeMore, 0, "ab..."},
        {"abcdefg", 50, 1, Ellipsis::OverLastThree, 0, "ab..."},
        {"abcde", 30, 1, Ellipsis::OverLastThree, 0, "abc"},
        {"abcde", 0, 1, Ellipsis::Appended, 0, "a..."},
        {"abcde", 0, 0, Ellipsis::Appended, 0, "..."},
        {"", -5, 0, Ellipsis::Appended, 0, ""},
        {"abcde", 34, 0, Ellipsis::Appended, 2, "abc..."},
        // Bytes below 32 measure nothing, so they go without freeing room.
        {"ab\t\tc", 20, 0, Ellipsis::Appended, 0, "ab\t\t..."},
        {"iiiiiiX", 12, 0, Ellipsis::Appended, 0, "iiiiii..."},
    };
    for (const Case& c : cases) {
        auto font = TenWide(c.spacing);
        EXPECT_EQ(CutText(font.get(), c.text, c.width, c.keep, c.form), c.shown) << c.text << " " << c.width;
    }
}

TEST(CutText, WithoutAFontNothingIsCutUnlessTheWidthIsBelowZero) {
    EXPECT_EQ(CutText(nullptr, "abcdef", 0, 1, Ellipsis::Appended), "abcdef");
    // Without a font the text measures 0, which is still more than -1, so it is cut down to the
    // one character to keep.
    EXPECT_EQ(CutText(nullptr, "abcdef", -1, 1, Ellipsis::Appended), "a...");
}
