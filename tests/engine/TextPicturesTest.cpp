/*
 * Draws the same text twice over the same striped background, once glyph by glyph through KFont
 * and once through KGraphics, then reads both frames back and compares their pixels. The number of
 * kept pictures, read before and after a draw, tells which way the text took: it rises by one when
 * a picture was made and stays when one was reused or glyphs were used. The fixture builds a fresh
 * window, engine, sprite store and font for each test, so a count starts at zero. Each helper
 * repaints the background first, because frames are comparable only when they start alike.
 */
#include "engine/TextPictures.h"

#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"

#include "DemoGraphicsFile.h"
#include "GuiTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 240, Height = 64;

// Texts drawn with the demo font on the software renderer, where texts are drawn from pictures.
class TextPicturesTest : public testing::Test {
protected:
    KWindow window;
    GraphicsEngine* engine = nullptr;

    void SetUp() override {
        window.SetInitialSize(Width, Height);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        engine = window.GetGraphicsEngine();
        // The counts below rest on this: texts come from pictures on the software renderer, so any
        // other engine stops the test here.
        ASSERT_TRUE(engine->DrawsOnProcessor());
        ASSERT_GT(window.GetSpriteStore()->Load(DemoGraphicsPath()), 1755129599u);
        ApplyFont(window, FontRegistry()[0]);
    }

    TextPictures& Pictures() { return window.GetTextPictures(); }

    // A background of every shade, so that a wrong blend shows against some of it.
    void PaintBackground() {
        // Sixty stripes of four pixels fill the width. At x = 40 the three colour bytes are 40,
        // 215 and 280 % 256 = 24; x stays below 240, so no byte spills into the next.
        for (int x = 0; x < Width; x += 4)
            engine->FillRect(0xff000000 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x * 7 % 256),
                             float(x), 0, 4, Height, 0, false);
    }

    std::vector<uint32_t> Frame() {
        std::vector<uint32_t> pixels(Width * Height);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a failed read the caller still gets a vector of full size.
        EXPECT_TRUE(engine->ReadTargetPixels(0, 0, Width, Height, pixels.data()));
        return pixels;
    }

    // The text as glyph passes: the outline in black one pixel left, up, right and down, then
    // the text.
    std::vector<uint32_t> DrawnByGlyphs(const std::string& text, int x, int y, uint32_t color, bool outline) {
        PaintBackground();
        KFont* font = window.GetDefaultFont();
        // Only the alpha of the text is kept, so the outline is as translucent as the text:
        // 0x80ffffff gives 0x80000000.
        Color black = Color::FromValue(color & 0xff000000);
        Color paint = Color::FromValue(color);
        if (outline)
            for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 0}, std::pair{0, 1}})
                font->DrawText(text, float(x + dx), float(y + dy), &black, 0, -128);
        // The text goes last, over the four outline passes; drawn earlier, it would be covered by
        // them where they overlap.
        font->DrawText(text, float(x), float(y), &paint, 0, -128);
        return Frame();
    }

    std::vector<uint32_t> DrawnByGraphics(const std::string& text, int x, int y, uint32_t color,
                                          bool outline) {
        PaintBackground();
        Color paint = Color::FromValue(color);
        window.GetGraphics()->DrawText(text, x, y, &paint, outline, nullptr);
        return Frame();
    }
};

// One blend of a picture against several of glyphs, each rounding down on its own.
constexpr int Rounding = 3;

// Compares the three low bytes of each pixel and leaves out the top one: 0xff102030 against
// 0xff132030 gives 3. The casts to int come before the subtraction, which would wrap around if it
// were unsigned. b must hold at least as many pixels as a.
int LargestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
    return largest;
}

TEST_F(TextPicturesTest, APictureShowsWhatTheGlyphPassesDraw) {
    struct Case {
        const char* text;
        int x, y;
        uint32_t color;
        bool outline;
        int spacing;
    };
    // Every text differs, so no case can find the picture of an earlier one. Between them they
    // cover outlined and plain text, a line feed, a start left of and above the window, and extra
    // glyph spacing.
    const Case cases[] = {
        {"Rotworm [lvl 12]", 10, 8, 0xffdcdcdc, true, 0}, {"Gold: 1,250 gp", 3, 20, 0xff00c0ff, false, 0},
        {"two\nlines", 40, 4, 0xff30ff30, true, 0},       {"edge", -6, -5, 0xffffffff, true, 0},
        {"spaced out", 100, 30, 0xff5050ff, true, 2},
    };
    for (const Case& c : cases) {
        // Set before both ways of drawing, so that the glyph passes and the picture use the same
        // spacing.
        window.GetDefaultFont()->SetSpacing(c.spacing);
        const auto expected = DrawnByGlyphs(c.text, c.x, c.y, c.color, c.outline);
        // Read after the glyph passes, so that the rise checked next belongs to the draw through
        // KGraphics alone.
        const size_t kept = Pictures().Count();
        const auto drawn = DrawnByGraphics(c.text, c.x, c.y, c.color, c.outline);
        EXPECT_EQ(Pictures().Count(), kept + 1) << c.text << " was drawn from a picture";
        EXPECT_LE(LargestChannelDifference(expected, drawn), Rounding) << c.text;
        // An empty text leaves the bare background. Without this check, two frames that both show
        // no text would pass the comparison above.
        EXPECT_NE(expected, DrawnByGlyphs("", 0, 0, c.color, false)) << c.text << " shows";
        // Exact equality, without the rounding allowance: both frames come from the same picture
        // blended onto the same background.
        EXPECT_EQ(DrawnByGraphics(c.text, c.x, c.y, c.color, c.outline), drawn) << c.text << " again";
        EXPECT_EQ(Pictures().Count(), kept + 1) << c.text << " reused its picture";
    }
}

TEST_F(TextPicturesTest, APictureLeavesTheRememberedColourWhiteAsTheGlyphsDo) {
    KGraphics& graphics = *window.GetGraphics();
    // Plain white, so that any colour still remembered when the tile is drawn shows directly in
    // the frame.
    Image white = SolidImage(8, 8, 0xffffffff);
    OwnedTexture tile = window.GetSpriteStore()->CreateTexture(&white, true);
    ASSERT_NE(tile, nullptr);
    Color paint = Color::FromValue(0xffdcdcdc);
    std::vector<std::vector<uint32_t>> tiled;
    for (bool picture : {false, true}) {
        // Set anew in each pass to a colour that is not white; a way of drawing text that left it
        // in place would tint the tile.
        graphics.SetColor(0xff2040ff);
        size_t kept = Pictures().Count();
        if (picture)
            graphics.DrawText("tinted?", 4, 4, &paint, false, nullptr);
        else
            window.GetDefaultFont()->DrawText("tinted?", 4.0f, 4.0f, &paint, 0, -128);
        // Proves that the two passes really differ: the first adds no picture, the second adds
        // one.
        EXPECT_EQ(Pictures().Count(), kept + (picture ? 1 : 0));
        PaintBackground();
        graphics.DrawTiled(tile.get(), 0, 0, Width, Height);
        tiled.push_back(Frame());
    }
    // Index 0 is the pass with glyphs and index 1 the one with a picture, in the order of the
    // loop.
    EXPECT_EQ(tiled[1], tiled[0]) << "a tile drawn after a text from its picture is not tinted";
}

TEST_F(TextPicturesTest, TranslucentLongAndBlankTextsAreDrawnByGlyphs) {
    // One byte past the limit, the shortest text that is too long for a picture.
    const std::string tooLong(TextPictures::MaxTextLength + 1, 'x');
    for (const auto& [text, color] :
         {std::pair<std::string, uint32_t>{"fading", 0x80ffffff}, {tooLong, 0xffffffff}, {"", 0xffffffff}}) {
        // The frames must match exactly here, because both ways end in the same glyph passes. The
        // translucent text is asked for only once; a second request in its colour would make a
        // picture.
        const auto expected = DrawnByGlyphs(text, 5, 5, color, true);
        EXPECT_EQ(DrawnByGraphics(text, 5, 5, color, true), expected) << text.substr(0, 10);
        EXPECT_EQ(Pictures().Count(), 0u);
    }
}

// A text in a translucent colour is drawn by its glyphs the first time; asked for again in that
// colour (a speech bubble at its full alpha) it is drawn from a picture showing what its glyphs
// draw. Each alpha of a fade is asked for once and makes none.
TEST_F(TextPicturesTest, ATranslucentTextAskedForAgainInItsColourComesFromAPicture) {
    for (const auto& [color, outline] : {std::pair{0xe6f0f0f0u, true}, std::pair{0x8040c0ffu, false}}) {
        const size_t kept = Pictures().Count();
        // Drawing through the font directly does not count as asking for the text, so the next
        // call is still the first request and makes no picture.
        const auto expected = DrawnByGlyphs("Hail, traveller", 12, 9, color, outline);
        EXPECT_EQ(DrawnByGraphics("Hail, traveller", 12, 9, color, outline), expected);
        EXPECT_EQ(Pictures().Count(), kept);
        const auto drawn = DrawnByGraphics("Hail, traveller", 12, 9, color, outline);
        EXPECT_EQ(Pictures().Count(), kept + 1);
        EXPECT_LE(LargestChannelDifference(expected, drawn), Rounding) << std::hex << color;
    }
    const size_t kept = Pictures().Count();
    // Fifteen alphas, 0x10 to 0xf0, each a colour of its own and therefore a first request.
    for (uint32_t alpha = 0x10; alpha < 0xff; alpha += 0x10)
        DrawnByGraphics("fading", 5, 5, alpha << 24 | 0xffffff, true);
    EXPECT_EQ(Pictures().Count(), kept);
}

TEST_F(TextPicturesTest, TheLeastRecentlyDrawnGoFirstAtTheBound) {
    Color white = Color::FromValue(0xffffffff);
    KGraphics& graphics = *window.GetGraphics();
    graphics.DrawText("kept", 0, 0, &white, true, nullptr);
    for (size_t i = 0; i < TextPictures::MaxPictures + 10; ++i) {
        graphics.DrawText(std::to_string(i), 0, 0, &white, false, nullptr);
        // Renews "kept" at 0, 64, 128 and so on. At most 64 other texts come between two renewals,
        // so it stays among the recent ones as long as the bound is well above that.
        if (i % 64 == 0)
            graphics.DrawText("kept", 0, 0, &white, true, nullptr);
        ASSERT_LE(Pictures().Count(), TextPictures::MaxPictures);
        ASSERT_LE(Pictures().Pixels(), TextPictures::MaxPixels);
    }
    // The count has to be below the bound here: a full store would have to drop a picture to add
    // "0", and the last check could not see a rise.
    const size_t count = Pictures().Count();
    graphics.DrawText("kept", 0, 0, &white, true, nullptr);
    EXPECT_EQ(Pictures().Count(), count) << "a text drawn lately keeps its picture";
    graphics.DrawText("0", 0, 0, &white, false, nullptr);
    EXPECT_EQ(Pictures().Count(), count + 1) << "the oldest went";
}

TEST_F(TextPicturesTest, ANewSheetOrEngineDropsTheOldPictures) {
    Color white = Color::FromValue(0xffffffff);
    window.GetGraphics()->DrawText("Aldric", 0, 0, &white, true, nullptr);
    ASSERT_EQ(Pictures().Count(), 1u);
    // Applying the same registry entry again still gives a new sheet, so the picture made before
    // must not be used for it.
    ApplyFont(window, FontRegistry()[0]);
    const auto expected = DrawnByGlyphs("Aldric", 0, 0, 0xffffffff, true);
    EXPECT_LE(LargestChannelDifference(DrawnByGraphics("Aldric", 0, 0, 0xffffffff, true), expected),
              Rounding);
    // Two, because the picture of the earlier sheet is still counted beside the new one; only the
    // new engine below brings the count to zero.
    EXPECT_EQ(Pictures().Count(), 2u) << "the new sheet's text has a picture of its own";
    // The engine member still holds the earlier pointer after this, so PaintBackground and Frame
    // must not be called without fetching it again.
    ASSERT_TRUE(window.CreateGraphicsEngine(3));
    EXPECT_EQ(Pictures().Count(), 0u);
}

} // namespace
