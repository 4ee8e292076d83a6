#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"

#include "DemoGraphicsFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Width = 200, Height = 40;

// Text drawn with a demo font on the software renderer, read back as brightness (the red byte).
class DemoFontRendering : public testing::Test {
protected:
    KWindow window;
    SDLGraphicsEngine* engine = nullptr;

    void SetUp() override {
        window.SetInitialSize(Width, Height);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
        ASSERT_GT(window.GetSpriteStore()->Load(DemoGraphicsPath()), 1755129599u);
        ApplyFont(window, FontRegistry()[0]);
        engine->Clear(0xff000000);
    }

    std::vector<uint8_t> Brightness() {
        std::vector<uint32_t> pixels(Width * Height);
        SDL_Rect area{0, 0, Width, Height};
        SDL_RenderReadPixels(engine->GetRenderer(), &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                             Width * 4);
        std::vector<uint8_t> red(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            red[i] = uint8_t(pixels[i]);
        return red;
    }

    // What the text must look like: each glyph's cell of the sheet, its red byte as coverage,
    // laid over black at the pen positions the font's widths give.
    std::vector<uint8_t> Expected(const std::string& text, int x, int y) {
        const Image* sheet = window.GetSpriteStore()->GetImage(FontRegistry()[0].spriteId);
        KFont* font = window.GetDefaultFont();
        std::vector<float> light(Width * Height, 0.0f);
        int pen = 0;
        for (unsigned char b : text) {
            int index = b - 32;
            if (b > 32)
                for (int cy = 0; cy < 16; ++cy)
                    for (int cx = 0; cx < 16; ++cx) {
                        int sx = index % 32 * 16 + cx, shownY = index / 32 * 16 + cy;
                        const uint8_t* p =
                            sheet->pixels + (size_t(sheet->height - 1 - shownY) * sheet->width + sx) * 4;
                        bool transparent =
                            (p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 0 && p[1] == 0 && p[2] == 255);
                        float alpha = transparent ? 0.0f : p[2] / 255.0f;
                        int px = x + pen + font->GetMetrics().offsetX + cx;
                        int py = y + 2 + font->GetMetrics().offsetY + cy;
                        if (px >= 0 && py >= 0 && px < Width && py < Height) {
                            float& l = light[py * Width + px];
                            l = alpha + l * (1 - alpha);
                        }
                    }
            pen += font->GlyphWidth(uint16_t(index));
        }
        std::vector<uint8_t> out(light.size());
        for (size_t i = 0; i < light.size(); ++i)
            out[i] = uint8_t(std::lround(light[i] * 255));
        return out;
    }
};

} // namespace

TEST_F(DemoFontRendering, TextShowsTheSheetsGlyphsUprightAtTheirPenPositions) {
    const std::string text = "Talvrin Online 1.2";
    Color white(255, 255, 255, 255);
    window.GetDefaultFont()->DrawText(text, 4, 10, &white, 0, -128);
    std::vector<uint8_t> shown = Brightness(), expected = Expected(text, 4, 10);
    // The software renderer may place a glyph row or column one pixel off when it samples
    // exactly on texel edges, so each shown pixel must match the expected picture within one
    // pixel of its place.
    int inked = 0, wrong = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            inked += expected[y * Width + x] > 128;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = std::clamp(x + dx, 0, Width - 1), ny = std::clamp(y + dy, 0, Height - 1);
                    near |= std::abs(int(shown[y * Width + x]) - int(expected[ny * Width + nx])) <= 3;
                }
            wrong += !near;
        }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(wrong, 0);

    // Readable: the capital T's bar is a run of bright pixels above the stem's column.
    int brightRows = 0;
    for (int y = 0; y < Height; ++y) {
        int run = 0;
        for (int x = 4; x < 14; ++x)
            run += shown[y * Width + x] > 160;
        brightRows += run >= 6;
    }
    EXPECT_EQ(brightRows, 1);
}
