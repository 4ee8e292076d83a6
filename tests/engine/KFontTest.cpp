/*
 * Checks glyph measuring, sheet preparation, text width, truncation and drawing of a bitmap font
 * against a graphics engine that records its calls instead of drawing. Tests paint a few pixels on
 * a black sheet, let the font load it, and then compare glyph widths or the recorded quads with
 * numbers worked out by hand. The fixture ties one window, its recording engine and the fonts
 * together, so a font has to get the window before it loads a sheet. The recording grows from call
 * to call, and a test that draws twice resets it in between.
 */
#include "engine/KFont.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/KWindow.h"

#include "RecordingGraphicsEngine.h"

#include <gtest/gtest.h>

namespace {

// A black 512 by 128 sheet to paint glyph cells on.
class Sheet {
public:
    // Four bytes a pixel in the order blue, green, red, alpha, with the bottom row of the picture
    // stored first.
    Image image;
    Sheet(int width = 512, int height = 128) {
        uint8_t* p = image.Allocate(uint16_t(width), uint16_t(height));
        for (int i = 0; i < width * height; ++i, p += 4)
            p[0] = p[1] = p[2] = 0, p[3] = 255;
    }
    // Pixel (x, y) of the cell of a code, y counted from the cell's top as shown.
    void Set(int code, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
        // Cells are 16 pixels square, 32 to a row, starting with the space. 'A' is 65, so its
        // index is 33 and its cell is column 1, row 1; its pixel (5, 7) is shown at (21, 23) and
        // stored in row 127 - 23 = 104.
        int index = code - 32;
        int shownX = index % 32 * 16 + x, shownY = index / 32 * 16 + y;
        // The row length 512 and the last row 127 are fixed here, so Set is meant for a sheet of
        // the default size; on a smaller one it would write outside the pixels.
        uint8_t* p = image.pixels + (size_t(127 - shownY) * 512 + shownX) * 4;
        p[0] = b, p[1] = g, p[2] = r;
    }
};

FontMetrics UniformWidths(int width) {
    FontMetrics metrics;
    for (int32_t& w : metrics.widths)
        w = width;
    return metrics;
}

class KFontTest : public testing::Test {
protected:
    KWindow window;
    // Initialised from the window, so it has to stay declared after it.
    RecordingGraphicsEngine* engine = &InstallRecordingEngine(window);

    // Builds a font on the fixture's window and loads the sheet if there is one. The last argument
    // of LoadSheet tells it to keep the given widths, which is wanted exactly when the metrics do
    // not ask for measuring. The font holds the address of the window, so it must not outlive the
    // fixture.
    std::unique_ptr<KFont> Font(FontMetrics metrics, const Image* sheet) {
        auto font = std::make_unique<KFont>(metrics);
        font->SetWindow(&window);
        if (sheet)
            font->LoadSheet(sheet, 0xffffffff, false, metrics.measure == 0);
        return font;
    }

    // Joins the quads of the recorded batches in call order, so that a test need not know where
    // one batch ends and the next begins.
    std::vector<GlyphQuad> Quads() const {
        std::vector<GlyphQuad> all;
        for (const auto& call : engine->calls)
            if (call.op == "DrawTextureBatch")
                all.insert(all.end(), call.quads.begin(), call.quads.end());
        return all;
    }
};

} // namespace

// A measured width is the last column with ink plus one, so ink in column 5 gives 6. A pure red
// marker sets the width to its own column instead: 'B' has ink in column 2 but its marker in
// column 9 gives 9, and a marker in column 0 gives 0. An empty cell such as 'E' still gets 1.
TEST_F(KFontTest, MeasuresInkAndMarkers) {
    Sheet sheet;
    sheet.Set('A', 5, 7, 0, 0, 1); // only ink in column 5
    sheet.Set('B', 2, 3, 200, 200, 200);
    sheet.Set('B', 9, 0, 0, 0, 255);    // marker in column 9
    sheet.Set('C', 11, 4, 9, 0, 0);     // blue alone counts as ink
    sheet.Set('D', 0, 15, 0, 0, 255);   // marker in column 0
    sheet.Set(0xFF, 3, 15, 50, 50, 50); // last glyph, bottom-most row of its cell
    sheet.Set(' ', 14, 2, 90, 90, 90);  // the space is never measured
    FontMetrics metrics;
    metrics.measure = 1;
    auto font = Font(metrics, &sheet.image);
    EXPECT_EQ(font->GlyphWidth('A' - 32), 6);
    EXPECT_EQ(font->GlyphWidth('B' - 32), 9);
    EXPECT_EQ(font->GlyphWidth('C' - 32), 12);
    EXPECT_EQ(font->GlyphWidth('D' - 32), 0);
    EXPECT_EQ(font->GlyphWidth('E' - 32), 1);
    EXPECT_EQ(font->GlyphWidth(223), 4);
    // Ink in column 14 would have measured 15, so 3 shows that the space is left alone. Indices
    // from 224 on lie past the last glyph, 0xFF - 32 = 223, and share one fallback width.
    EXPECT_EQ(font->GlyphWidth(0), 3);
    EXPECT_EQ(font->GlyphWidth(224), 5);
    EXPECT_EQ(font->GlyphWidth(65535), 5);
}

TEST_F(KFontTest, KeptWidthsAndSheetsTooSmallToMeasure) {
    FontMetrics metrics = UniformWidths(7);
    Sheet sheet;
    sheet.Set('A', 2, 2, 255, 255, 255);
    // Ink in column 2 would measure 3; the width stays 7 because these metrics do not ask for
    // measuring.
    EXPECT_EQ(Font(metrics, &sheet.image)->GlyphWidth('A' - 32), 7);
    // A sheet is 32 cells wide and 8 high, so 31 pixels across or 7 down leave less than one pixel
    // for a cell. Measuring is asked for here, yet the old widths must stay while the texture is
    // still made.
    for (auto [w, h] : {std::pair{31, 128}, std::pair{512, 7}, std::pair{1, 1}}) {
        Sheet small(w, h);
        auto font = Font(UniformWidths(7), nullptr);
        ASSERT_NE(font->LoadSheet(&small.image, 0xffffffff, false, false), nullptr);
        EXPECT_EQ(font->GlyphWidth('A' - 32), 7) << w << "x" << h;
    }
}

// A null picture returns null but keeps the earlier sheet, and the single recorded CreateTexture
// shows that no second texture was made.
TEST_F(KFontTest, LoadSheetWithoutPictureChangesNothing) {
    Sheet sheet;
    auto font = Font(UniformWidths(7), &sheet.image);
    Texture* loaded = font->GetSheet();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(font->LoadSheet(nullptr, 0xffffffff, false, false), nullptr);
    EXPECT_EQ(font->GetSheet(), loaded);
    EXPECT_EQ(engine->Texts("CreateTexture"), std::vector<std::string>{"CreateTexture(tex, image, true)"});
}

// Black and the pure red marker keep their colour and become transparent. Other pixels turn white,
// or the tint scaled by the pixel, with the old red as alpha; {0, 1, 0} therefore ends up white
// yet invisible. In the tinted case green is 128 * 0x80 / 255 = 64, which is 0x40, and red is 200
// * 128 / 255 = 100.
TEST_F(KFontTest, PrepareSheetTurnsGlyphsWhiteWithRedAsAlpha) {
    struct Case {
        uint8_t b, g, r;
        bool useTint;
        uint8_t out[4];
    } cases[] = {
        {0, 0, 0, false, {0, 0, 0, 0}},
        {0, 0, 255, false, {0, 0, 255, 0}},
        {10, 20, 128, false, {255, 255, 255, 128}},
        {255, 255, 255, false, {255, 255, 255, 255}},
        {0, 1, 0, false, {255, 255, 255, 0}},
        {255, 128, 200, true, {0x40, 0x40, 200 * 0x80 / 255, 200}},
    };
    for (const auto& c : cases) {
        Image pixel;
        uint8_t* p = pixel.Allocate(1, 1);
        p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 255;
        KFont font{FontMetrics{}};
        font.PrepareSheet(0xff408080 /* red 0x80, green 0x80, blue 0x40 */, c.useTint, pixel);
        EXPECT_EQ(std::vector<uint8_t>(p, p + 4), std::vector<uint8_t>(c.out, c.out + 4))
            << int(c.b) << "," << int(c.g) << "," << int(c.r);
    }
}

// Spacing goes between glyphs, so it is counted once less than the glyphs; for empty text that
// leaves 0 - 1 = -1. The tab adds neither width nor spacing. The byte 0xE9 has to be read as
// unsigned to reach its entry at 201.
TEST_F(KFontTest, TextWidthCountsPrintableBytesAndSpacing) {
    FontMetrics metrics = UniformWidths(4);
    metrics.widths['a' - 32] = 6;
    metrics.widths[0xE9 - 32] = 9;
    auto font = Font(metrics, nullptr);
    font->SetSpacing(1);
    EXPECT_EQ(font->TextWidth("ab"), 6 + 4 + 1);
    EXPECT_EQ(font->TextWidth("a\xE9"), 6 + 9 + 1);
    EXPECT_EQ(font->TextWidth("a\tb"), 6 + 4 + 1);
    EXPECT_EQ(font->TextWidth(""), -1);
}

// Text that exactly fills the width is left whole, as "fits" is at 4 * 10 = 40. At 70 the four
// letters and three dots together take the full 70. At 20 the two letters already fill the width
// and the dots run past it, so the result can be wider than the limit.
TEST_F(KFontTest, TruncateText) {
    auto font = Font(UniformWidths(10), nullptr);
    struct Case {
        std::string in;
        int maxWidth;
        std::string out;
    } cases[] = {
        {"abcde", 20, "ab..."},
        {"abcdefghijk", 70, "abcd..."},
        {"fits", 40, "fits"},
        {"abc", 0, "..."},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font->TruncateText(c.in, c.maxWidth), c.out) << c.in;
}

TEST_F(KFontTest, DrawTextPlacesLinesAndWrapsWithIndent) {
    Sheet sheet;
    FontMetrics metrics = UniformWidths(8);
    metrics.offsetX = 1;
    metrics.offsetY = -1;
    auto font = Font(metrics, &sheet.image);
    Color colour(1, 2, 3, 4);
    font->DrawText("A\nB", 100, 50, &colour, 0, -128);
    std::vector<GlyphQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 101);
    EXPECT_EQ(quads[0].y, 51);
    EXPECT_EQ(quads[1].x, 101);
    EXPECT_EQ(quads[1].y, 67);
    const GlyphQuad& a = quads[0];
    EXPECT_EQ(std::vector<float>({a.w, a.h, a.texW, a.texH, a.srcX, a.srcY, a.srcW, a.srcH}),
              std::vector<float>({16, 16, 512, 128, 16 * 1, 16 * 1, 16, 16}));
    // The colour is packed with alpha in the top byte and red in the lowest. White is set again
    // afterwards, so the text's colour does not tint what is drawn next.
    EXPECT_EQ(engine->Texts("SetColor"),
              (std::vector<std::string>{"SetColor(0x04030201)", "SetColor(0xffffffff)"}));

    // The pen passes 20 after the third glyph; the fourth starts the next line 10 pixels in. The
    // space then advances the pen past 20 once more.
    engine->Reset();
    // With a limit of 20 the pen goes 8, 16, 24 and wraps after 'c'. Then 'd' starts at 10 and
    // moves it to 18, and the space to 26, so 'e' opens a third line. The space sends no quad,
    // hence five for six characters.
    font->DrawText("abcd e", 0, 0, nullptr, 20, -128);
    quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[2].x, 1 + 16);
    EXPECT_EQ(quads[2].y, 1);
    EXPECT_EQ(quads[3].x, 1 + 10);
    EXPECT_EQ(quads[3].y, 1 + 16);
    EXPECT_EQ(quads[4].x, 1 + 10);
    EXPECT_EQ(quads[4].y, 1 + 32);
}

TEST_F(KFontTest, LongTextGoesInSeveralBatchesAndLinesAboveMinYAreSkipped) {
    Sheet sheet;
    // Glyphs that do not move the pen all lie in the window.
    auto font = Font(UniformWidths(0), &sheet.image);
    font->DrawText(std::string(2500, 'x'), 0, 0, nullptr, 0, -128);
    EXPECT_EQ(engine->Texts("DrawTextureBatch").size(), 3u);
    EXPECT_EQ(Quads().size(), 2500u);

    // Lines above the window send nothing; of the lines the walk places, only the one at y = -120
    // has reached -128.
    engine->Reset();
    const std::string lines = "a\nb\nc\nd\ne\nf";
    font->DrawText(lines, 0, -200, nullptr, 0, -128);
    EXPECT_TRUE(Quads().empty());
    std::vector<float> placed;
    font->ForEachGlyph(lines, 0, -200, 0, -128, [&](float, float y, float, float) { placed.push_back(y); });
    EXPECT_EQ(placed, std::vector<float>{-120 + 2});
}

// DrawText leaves no batch open, which is why the first EndBatch returns false. A batch can still
// be opened and closed without a sheet; its glyphs are dropped rather than sent with no texture.
TEST_F(KFontTest, WithoutSheetTheBatchDrawsNothing) {
    auto font = Font(UniformWidths(8), nullptr);
    font->DrawText("abc", 0, 0, nullptr, 0, -128);
    EXPECT_TRUE(engine->Texts("DrawTextureBatch").empty());
    EXPECT_FALSE(font->EndBatch());
    EXPECT_TRUE(font->BeginBatch());
    font->DrawGlyph(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(font->EndBatch());
    EXPECT_TRUE(engine->Texts("DrawTextureBatch").empty());
}
