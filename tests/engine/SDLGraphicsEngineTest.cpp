/*
 * Draws through the SDL engine into a 64 by 64 window, reads the renderer's pixels back and
 * compares them with expected colours or with a second frame drawn by another road. The fixture
 * hands each test a window cleared to black and keeps the textures a test makes until it ends.
 * Current colour, blend mode, clip and capture stay in the engine from one call to the next, so
 * the order of calls within a test is part of what it checks. Where two roads are compared, the
 * inputs come from a fixed seed, so both get the same ones and a failure can be repeated.
 */
#include "engine/SDLGraphicsEngine.h"

#include "engine/ColouredVertex.h"
#include "engine/GlyphQuad.h"
#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/SoftwareBlend.h"
#include "engine/Texture.h"

#include "ShownPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Channels are packed as 0xAABBGGRR, so red is the lowest byte and 0xffff0000 is blue.
// Expectations mask these with 0xffffff, because PixelAt drops the top byte.
constexpr uint32_t Red = 0xff0000ff;
constexpr uint32_t Green = 0xff00ff00;
constexpr uint32_t Blue = 0xffff0000;
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Black = 0xff000000;

// Draws on the software renderer of a headless window and reads pixels back.
class SDLGraphicsEngineTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use engine without
    // checking it. The cast holds only while CreateGraphicsEngine makes an SDLGraphicsEngine. The
    // black clear is what lets tests expect 0 from PixelAt wherever nothing was drawn.
    void SetUp() override {
        window.SetInitialSize(64, 64);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
        engine->Clear(Black);
    }

    // Runs before the fixture's members are destroyed, so each texture is released while the
    // window and its engine still exist.
    void TearDown() override {
        for (auto& texture : textures)
            texture->Release();
    }

    // A texture from rows given top row first (as shown), each pixel 0xAABBGGRR.
    Texture* MakeTexture(int width, std::initializer_list<std::vector<uint32_t>> rowsFromTop) {
        Image image = ShownPicture(width, rowsFromTop);
        auto texture = std::make_unique<Texture>();
        texture->width = width;
        texture->height = image.height;
        engine->CreateTexture(texture.get(), &image, true);
        // The vector owns the texture through a pointer, so the raw pointer handed back stays good
        // when later calls make the vector grow.
        textures.push_back(std::move(texture));
        return textures.back().get();
    }

    // The colour at a point as 0x00BBGGRR (the window has no alpha).
    uint32_t PixelAt(int x, int y) {
        // Starting at 0 makes a failed read look like black instead of a random colour. The
        // ABGR8888 format puts red in the lowest byte, the same order as the colour constants.
        uint32_t pixel = 0;
        SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(engine->GetRenderer(), &rect, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        return pixel & 0x00ffffff;
    }

    uint8_t RedAt(int x, int y) { return PixelAt(x, y) & 0xff; }

    // The top-left 64 by 64 pixels.
    std::vector<uint32_t> Frame() {
        // Unlike PixelAt this keeps the top byte, so a window cleared to black reads as 0xff000000
        // in each pixel. The last argument of the read is the length of a row in bytes, 64 pixels
        // of 4.
        std::vector<uint32_t> pixels(64 * 64);
        SDL_Rect area{0, 0, 64, 64};
        SDL_RenderReadPixels(engine->GetRenderer(), &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(), 64 * 4);
        return pixels;
    }

    KWindow window;
    // Borrowed from the window; the fixture must not delete it.
    SDLGraphicsEngine* engine = nullptr;
    // Declared after the window, so it is destroyed before it.
    std::vector<std::unique_ptr<Texture>> textures;
};

TEST_F(SDLGraphicsEngineTest, RenderDriverHints) {
    // Choices 0, 1 and 5 share one driver name. Choice 3 is the one SetUp asks for.
    struct Case {
        int64_t choice;
        const char* hint;
    } cases[] = {{0, "direct3d11"}, {1, "direct3d11"}, {5, "direct3d11"},
                 {2, "direct3d"},   {3, "opengl"},     {4, "metal"}};
    for (const auto& c : cases)
        EXPECT_STREQ(RenderDriverHint(c.choice), c.hint) << c.choice;
}

// A fill takes its own colour and leaves the current colour white, so that what is drawn next is
// not tinted; a clear takes its colour and keeps the current one.
TEST_F(SDLGraphicsEngineTest, FillsAndClearsTakeTheirColourAndLeaveTheCurrentOne) {
    Texture* texture = MakeTexture(1, {{White}});
    // Red is set as a trap: had the fill left it in place, the white texel drawn after it at (40,
    // 40) would come out red.
    engine->SetColor(Red);
    engine->FillRect(Green, 10, 10, 3, 1, 0, false);
    engine->DrawTexture(texture, 40, 40, 1, 1, 1, 1, 0, 0, 1, 1, 0, false);
    engine->SetColor(Red);
    engine->FillRect(Blue, 20, 20, 2, 2, 0, false);
    engine->DrawTexture(texture, 41, 40, 1, 1, 1, 1, 0, 0, 1, 1, 0, false);
    // The fill is 3 wide and 1 high from (10, 10), so it covers x 10 to 12 on one row. Pixels (13,
    // 10) and (10, 11) lie just past its right and bottom edges and must stay black.
    EXPECT_EQ(PixelAt(10, 10), Green & 0xffffff);
    EXPECT_EQ(PixelAt(12, 10), Green & 0xffffff);
    EXPECT_EQ(PixelAt(13, 10), 0u);
    EXPECT_EQ(PixelAt(10, 11), 0u);
    for (auto [x, y] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}})
        EXPECT_EQ(PixelAt(x, y), Blue & 0xffffff);
    EXPECT_EQ(PixelAt(40, 40), White & 0xffffff);
    EXPECT_EQ(PixelAt(41, 40), White & 0xffffff);

    // The opposite rule for a clear: red is still the current colour afterwards, so the same white
    // texel now comes out red.
    engine->SetColor(Red);
    engine->Clear(Green);
    EXPECT_EQ(PixelAt(5, 5), Green & 0xffffff);
    engine->DrawTexture(texture, 40, 40, 1, 1, 1, 1, 0, 0, 1, 1, 0, false);
    EXPECT_EQ(PixelAt(40, 40), Red & 0xffffff);
}

// A rectangle of no size fills nothing (an empty health bar's fill of length 0 or -1): SDL's
// outline of it would draw a stub of two or three pixels.
TEST_F(SDLGraphicsEngineTest, ARectangleOfNoSizeFillsNothing) {
    // Zero and negative lengths are tried in each direction and together, since a guard on the
    // width alone would let {2, 0} and {10, -5} through.
    const std::pair<float, float> sizes[] = {{0, 2}, {-1, 2}, {2, 0}, {0, 0}, {-5, 10}, {10, -5}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        // Clearing on each turn keeps a stub left by one size from being blamed on the next.
        engine->Clear(0xff000000);
        engine->FillRect(Green, 20, 20, w, h, 0, false);
        EXPECT_EQ(Frame(), std::vector<uint32_t>(64 * 64, 0xff000000));
    }
}

// The renderer's draw colour is left alone only where SDL already has the fill's: a colour set on
// the renderer by other code, or by a capture, is not taken for it.
TEST_F(SDLGraphicsEngineTest, FillsOfTheSameColourFollowChangesMadeOutside) {
    SDL_Renderer* renderer = engine->GetRenderer();
    // Several fills of one colour in a row give the engine the chance to skip setting the draw
    // colour again, which is the state the next step disturbs.
    for (int x = 0; x < 3; ++x)
        engine->FillRect(Green, float(x), 0, 1, 1, 0, false);
    // Blue is set directly on the renderer, without the engine knowing. An engine that trusted its
    // own memory of the last colour would draw the next two fills blue.
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    engine->FillRect(Green, 3, 0, 1, 1, 0, false);
    engine->FillRect(Green, 4, 0, 4, 4, 0, false);
    // Pixels 0 to 2 come from the loop, 3 from the single fill and 4 to 7 from the wide one, so
    // one run of eight covers fills before and after the outside change.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(x, 0), Green & 0xffffff) << x;
    // The same trap for a clear: if it used the colour found on the renderer, the window would
    // turn blue.
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    engine->Clear(Black);
    EXPECT_EQ(PixelAt(20, 20), 0u);
    // A capture clears with transparent black; the fill after it is green again.
    engine->FillRect(Green, 30, 30, 1, 1, 0, false);
    engine->BeginCapture();
    engine->EndCapture();
    engine->FillRect(Green, 10, 10, 1, 1, 0, false);
    EXPECT_EQ(PixelAt(10, 10), Green & 0xffffff);
}

// Drawn at its own size, so each texel lands on one pixel and a flip in either direction would
// swap two of the four distinct colours.
TEST_F(SDLGraphicsEngineTest, TexturesAreShownUpright) {
    Texture* texture = MakeTexture(2, {{Red, Green}, {Blue, White}});
    engine->DrawTexture(texture, 0, 0, 2, 2, 2, 2, 0, 0, 2, 2, 0, false);
    EXPECT_EQ(PixelAt(0, 0), Red & 0xffffff);
    EXPECT_EQ(PixelAt(1, 0), Green & 0xffffff);
    EXPECT_EQ(PixelAt(0, 1), Blue & 0xffffff);
    EXPECT_EQ(PixelAt(1, 1), White & 0xffffff);
}

TEST_F(SDLGraphicsEngineTest, DrawTextureSourceCountsStoredRowsFromTheBottom) {
    Texture* texture = MakeTexture(2, {{Red, Green}, {Blue, White}});
    // Stored row 1 is the top row as shown.
    engine->DrawTexture(texture, 10, 10, 2, 1, 2, 2, 0, 1, 2, 2, 0, false);
    EXPECT_EQ(PixelAt(10, 10), Red & 0xffffff);
    EXPECT_EQ(PixelAt(11, 10), Green & 0xffffff);
    // The last four numbers before the angle are edges, not a corner and a size: left 1, lower 0,
    // right 2, upper 1. They pick the right texel of stored row 0, which is the bottom row as
    // shown, hence White.
    engine->DrawTexture(texture, 20, 20, 1, 1, 2, 2, 1, 0, 2, 1, 0, false);
    EXPECT_EQ(PixelAt(20, 20), White & 0xffffff);
}

TEST_F(SDLGraphicsEngineTest, TintAndFadeApplyOnlyToTheirDraw) {
    Texture* texture = MakeTexture(1, {{White}});
    // White at alpha 0x80 over black gives about 128 in each channel. The check allows 2 either
    // way for rounding, and then compares green with red to show that the fade brought no tint
    // along.
    engine->SetColor(0x80ffffff);
    engine->DrawTexture(texture, 0, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    engine->SetColor(Red);
    engine->DrawTexture(texture, 10, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    engine->SetColor(White);
    engine->DrawTexture(texture, 20, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    EXPECT_NEAR(RedAt(1, 1), 128, 2);
    EXPECT_EQ(PixelAt(1, 1) >> 8 & 0xff, PixelAt(1, 1) & 0xff) << "faded, not tinted";
    EXPECT_EQ(PixelAt(11, 1), Red & 0xffffff);
    EXPECT_EQ(PixelAt(21, 1), White & 0xffffff);
    // Per-corner and batch draws are not tinted by a modulation left from earlier draws.
    engine->SetColor(Red);
    engine->DrawTexture(texture, 30, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    engine->DrawTextureColored(texture, 40, 0, 4, 4, 1, 1, 0, 0, 1, 1, White, White, White, White);
    EXPECT_EQ(PixelAt(41, 1), White & 0xffffff);
}

// A quarter turn clockwise moves each corner on by one: the red top left goes to the top right,
// green to the bottom right, white to the bottom left and blue to the top left. A turn the other
// way, or about a corner, would put other colours on these four pixels.
TEST_F(SDLGraphicsEngineTest, RotationTurnsClockwiseAboutTheCentre) {
    Texture* texture = MakeTexture(2, {{Red, Green}, {Blue, White}});
    engine->DrawTexture(texture, 20, 20, 2, 2, 2, 2, 0, 0, 2, 2, 90, true);
    EXPECT_EQ(PixelAt(21, 20), Red & 0xffffff);
    EXPECT_EQ(PixelAt(21, 21), Green & 0xffffff);
    EXPECT_EQ(PixelAt(20, 20), Blue & 0xffffff);
    EXPECT_EQ(PixelAt(20, 21), White & 0xffffff);
    engine->DrawTexture(texture, 30, 20, 2, 2, 2, 2, 0, 0, 2, 2, 90, false);
    EXPECT_EQ(PixelAt(30, 20), Red & 0xffffff) << "the angle counts only with rotate";
}

TEST_F(SDLGraphicsEngineTest, ColoredCornersAndTheCurrentColourIgnored) {
    Texture* texture = MakeTexture(1, {{White}});
    // The current colour is fully transparent, so if it counted at all the quad would not show.
    engine->SetColor(0x00ffffff);
    engine->DrawTextureColored(texture, 0, 0, 16, 16, 1, 1, 0, 0, 1, 1, Red, Green, Blue, White);
    // The corner colours are passed as top left, top right, bottom left, bottom right. The checks
    // use limits such as 200 and 50 instead of exact values because the colours blend across the
    // quad, and a corner pixel already holds a little of its neighbours.
    uint32_t topLeft = PixelAt(0, 0), topRight = PixelAt(15, 0), bottomLeft = PixelAt(0, 15);
    EXPECT_GT(topLeft & 0xff, 200u);
    EXPECT_LT(topLeft >> 8 & 0xff, 50u);
    EXPECT_GT(topRight >> 8 & 0xff, 200u);
    EXPECT_GT(bottomLeft >> 16 & 0xff, 200u);
    EXPECT_GT(PixelAt(15, 15) & 0xff, 200u);
}

TEST_F(SDLGraphicsEngineTest, OpaqueTexturesCoverAndStillFadeWhenAsked) {
    Texture* opaque = MakeTexture(1, {{Red}});
    // An opaque red texel beside one with alpha 0 whose colour bytes are still red: if its alpha
    // were ignored, red would show where blue is expected.
    Texture* holed = MakeTexture(2, {{Red, 0x000000ff}});
    constexpr uint32_t Half = 0x80ffffff;
    struct Case {
        const char* what;
        std::function<void(int x)> draw;
        // The order of the cases matters. The third draws the same opaque texture as the second,
        // so a fade left behind on the texture would show there.
        uint32_t expected; // 0x00BBGGRR over blue; 0 means "about half red, half blue"
    } cases[] = {
        {"full colour", [&](int x) { engine->DrawTexture(opaque, x, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false); },
         Red & 0xffffff},
        {"faded",
         [&](int x) {
             engine->SetColor(Half);
             engine->DrawTexture(opaque, x, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
             engine->SetColor(White);
         },
         0},
        {"full colour after a fade",
         [&](int x) { engine->DrawTexture(opaque, x, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false); }, Red & 0xffffff},
        {"translucent corners",
         [&](int x) { engine->DrawTextureColored(opaque, x, 0, 4, 4, 1, 1, 0, 0, 1, 1, Half, Half, Half, Half); },
         0},
        {"transparent pixel",
         [&](int x) { engine->DrawTexture(holed, x - 4, 0, 8, 4, 2, 1, 0, 0, 2, 1, 0, false); }, Blue & 0xffffff},
    };
    int x = 4;
    // Each case gets its own blue square, 12 pixels on from the last: x is 4, 16, 28, 40 and 52,
    // so the last square ends at 56, inside the window. The holed texture starts 4 pixels early so
    // that its transparent half covers the square and its red half falls in the gap before it.
    for (const Case& c : cases) {
        engine->FillRect(Blue, x, 0, 4, 4, 0, false);
        c.draw(x);
        uint32_t pixel = PixelAt(x + 1, 1);
        if (c.expected) {
            EXPECT_EQ(pixel, c.expected) << c.what;
        } else {
            // Alpha 0x80 is 128 of 255, so red comes to about 128 and the blue beneath keeps about
            // 127.
            EXPECT_NEAR(pixel & 0xff, 128, 2) << c.what;
            EXPECT_NEAR(pixel >> 16 & 0xff, 127, 2) << c.what;
        }
        x += 12;
    }
}

// Here the source is a corner and a size, with rows counted downwards: 0, 1, 1, 1 is the one texel
// in the left column of the second row, Blue. DrawTexture would read the same four numbers as
// edges and count its rows from the other end.
TEST_F(SDLGraphicsEngineTest, ColoredSourceCountsFromTheTop) {
    Texture* texture = MakeTexture(2, {{Red, Green}, {Blue, White}});
    engine->DrawTextureColored(texture, 0, 0, 8, 8, 2, 2, 0, 0, 1, 1, White, White, White, White);
    engine->DrawTextureColored(texture, 8, 0, 8, 8, 2, 2, 0, 1, 1, 1, White, White, White, White);
    EXPECT_EQ(PixelAt(4, 4), Red & 0xffffff);
    EXPECT_EQ(PixelAt(12, 4), Blue & 0xffffff);
}

TEST_F(SDLGraphicsEngineTest, BatchDrawsEachQuadInTheCurrentColour) {
    Texture* texture = MakeTexture(2, {{White, Green}, {Blue, White}});
    // The source part of a quad is also a corner and a size from the top: the first takes the
    // white texel, the second the green one beside it.
    GlyphQuad quads[2] = {
        {0, 0, 8, 8, 2, 2, 0, 0, 1, 1},
        {8, 0, 8, 8, 2, 2, 1, 0, 1, 1},
    };
    engine->SetColor(Red);
    engine->DrawTextureBatch(texture, quads, 2);
    EXPECT_EQ(PixelAt(4, 4), Red & 0xffffff);
    EXPECT_EQ(PixelAt(12, 4), 0u) << "green tinted red is black";
    // Null quads, a count of 0 and a negative count must all leave the frame as it was. The colour
    // is set to white first, so a quad drawn by mistake would change the red and black squares.
    auto before = Frame();
    engine->SetColor(White);
    engine->DrawTextureBatch(texture, nullptr, 2);
    engine->DrawTextureBatch(texture, quads, 0);
    engine->DrawTextureBatch(texture, quads, -1);
    EXPECT_EQ(Frame(), before);
}

TEST_F(SDLGraphicsEngineTest, NullTexturesDrawNothing) {
    // Not passed through CreateTexture, unlike the textures from MakeTexture, so it stands for a
    // texture whose picture has not been made.
    Texture empty;
    auto before = Frame();
    engine->DrawTexture(nullptr, 0, 0, 8, 8, 1, 1, 0, 0, 1, 1, 0, false);
    engine->DrawTexture(&empty, 0, 0, 8, 8, 1, 1, 0, 0, 1, 1, 0, false);
    engine->DrawTextureColored(&empty, 0, 0, 8, 8, 1, 1, 0, 0, 1, 1, White, White, White, White);
    GlyphQuad quad{0, 0, 8, 8, 1, 1, 0, 0, 1, 1};
    engine->DrawTextureBatch(nullptr, &quad, 1);
    EXPECT_EQ(Frame(), before);
}

TEST_F(SDLGraphicsEngineTest, ClipLimitsDrawingUntilReset) {
    // The four numbers are left, top, right and bottom edges, the last two exclusive: pixel 19 is
    // inside and pixel 20 outside. Taken as a corner and a size they would reach to 29, and the
    // check at (20, 20) would fail.
    engine->SetClip(10, 10, 20, 20);
    engine->FillRect(Red, 0, 0, 64, 64, 0, false);
    EXPECT_EQ(PixelAt(10, 10), Red & 0xffffff);
    EXPECT_EQ(PixelAt(19, 19), Red & 0xffffff);
    EXPECT_EQ(PixelAt(20, 20), 0u);
    EXPECT_EQ(PixelAt(9, 15), 0u);
    engine->ResetClip();
    engine->FillRect(Green, 0, 0, 4, 4, 0, false);
    EXPECT_EQ(PixelAt(0, 0), Green & 0xffffff);
}

// With left 20 and right 10 no pixel lies between the edges. A clip like this must not be taken
// for having no clip, which would let the red fill cover the window.
TEST_F(SDLGraphicsEngineTest, ClipWithCornersTheWrongWayRoundDrawsNothing) {
    auto before = Frame();
    engine->SetClip(20, 20, 10, 10);
    engine->FillRect(Red, 0, 0, 64, 64, 0, false);
    EXPECT_EQ(Frame(), before);
}

TEST_F(SDLGraphicsEngineTest, CaptureIsClearedDrawnAndFaded) {
    engine->BeginCapture();
    engine->FillRect(Red, 0, 0, 4, 4, 0, false);
    engine->EndCapture();
    EXPECT_EQ(PixelAt(0, 0), 0u) << "captured drawing stays off the screen";
    engine->SetColor(0x80ffffff);
    // A 4 by 4 part of the capture is stretched to 8 by 8, and the current colour fades it: red at
    // alpha 0x80 over black gives about 128. The same part drawn in white afterwards shows full
    // red, so the fade did not alter the capture itself.
    engine->DrawCapture(40, 40, 8, 8, 0, 0, 4, 4);
    EXPECT_NEAR(RedAt(44, 44), 128, 2);
    engine->SetColor(White);
    engine->DrawCapture(20, 40, 8, 8, 0, 0, 4, 4);
    EXPECT_EQ(PixelAt(24, 44), Red & 0xffffff);

    // Nothing is drawn into this capture, so any red shown by the DrawCapture after it would be
    // left over from the one before.
    engine->BeginCapture();
    engine->EndCapture();
    engine->DrawCapture(0, 0, 8, 8, 0, 0, 4, 4);
    EXPECT_EQ(PixelAt(4, 4), 0u) << "a new capture starts transparent";
}

// A capture clears only what earlier captures drew on: each kind of drawing, anywhere in the
// capture texture, must be gone when the next capture begins.
TEST_F(SDLGraphicsEngineTest, CaptureStartsTransparentAfterEveryKindOfDrawing) {
    Texture* texture = MakeTexture(2, {{Red, Green}, {Blue, White}});
    const GlyphQuad quads[] = {{3, 5, 40, 30, 2, 2, 0, 0, 2, 2}, {900, 990, 120, 40, 2, 2, 0, 0, 2, 2}};
    const ColouredVertex triangles[] = {{700, 20, Red}, {1010, 300, Green}, {650, 400, Blue}};
    // The shapes are scattered over the capture so that a cleared area worked out too small misses
    // one of them. The turned texture is the hardest: a square of 64 turned by 45 degrees is about
    // 90 wide, so from a box starting at x 1000 its left corner reaches to about 987, and clearing
    // only the unturned box would leave that corner behind.
    const std::vector<std::pair<const char*, std::function<void()>>> drawings = {
        {"fill", [&] { engine->FillRect(Red, 1000, 1010, 30, 20, 0, false); }},
        {"thin fill", [&] { engine->FillRect(Red, 512, 7, 2, 1, 0, false); }},
        {"triangle", [&] { engine->FillTriangle(Red, Green, Blue, 10, 1020, 400, 700, 2, 640); }},
        {"triangles", [&] { engine->FillTriangles(triangles, 3); }},
        {"texture", [&] { engine->DrawTexture(texture, 880, 100, 64, 64, 2, 2, 0, 0, 2, 2, 0, false); }},
        {"turned texture", [&] { engine->DrawTexture(texture, 1000, 500, 64, 64, 2, 2, 0, 0, 2, 2, 45, true); }},
        {"coloured texture",
         [&] { engine->DrawTextureColored(texture, 300, 800, 90, 50, 2, 2, 0, 0, 2, 2, Red, White, Blue, Green); }},
        {"batch", [&] { engine->DrawTextureBatch(texture, quads, 2); }},
        {"clear", [&] { engine->Clear(Green); }},
    };
    const int size = GraphicsEngine::CaptureSize;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    for (const auto& [name, draw] : drawings) {
        engine->BeginCapture();
        draw();
        ASSERT_TRUE(engine->ReadTargetPixels(0, 0, size, size, pixels.data()));
        // Proves that the drawing reached the capture. Without it, the later check for an empty
        // capture would also pass for a drawing that did nothing.
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0; })) << name;
        engine->EndCapture();
        // The second capture is read before anything is drawn into it, so it holds just what
        // BeginCapture left. It must be ended before the next turn of the loop begins its own.
        engine->BeginCapture();
        ASSERT_TRUE(engine->ReadTargetPixels(0, 0, size, size, pixels.data()));
        engine->EndCapture();
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; })) << name;
    }
}

TEST_F(SDLGraphicsEngineTest, ScreenshotRowsRunBottomUp) {
    engine->FillRect(Red, 0, 0, 1, 1, 0, false);
    engine->FillRect(Green, 1, 0, 1, 1, 0, false);
    engine->FillRect(Blue, 0, 1, 1, 1, 0, false);
    engine->FillRect(White, 1, 1, 1, 1, 0, false);
    std::vector<uint8_t> received;
    int calls = 0;
    // Adds 100 where the second request adds 1, so the count tells which of them ran: 1 means only
    // the second, 100 only the first and 101 both.
    engine->RequestScreenshot(5, 5, 1, 1, [&](std::unique_ptr<uint8_t[]>&) { calls += 100; });
    engine->RequestScreenshot(0, 0, 2, 2, [&](std::unique_ptr<uint8_t[]>& pixels) {
        ++calls;
        received.assign(pixels.get(), pixels.get() + 12);
    });
    engine->Present();
    EXPECT_EQ(calls, 1) << "the second request replaced the first";
    // Three bytes a pixel in the order red, green, blue, with the lower row first: blue, white,
    // then red, green. That makes the 12 bytes copied above for 2 by 2 pixels.
    std::vector<uint8_t> expected = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
    EXPECT_EQ(received, expected);
    engine->Present();
    EXPECT_EQ(calls, 1) << "a request is served once";
}

TEST_F(SDLGraphicsEngineTest, BlendModeAppliesToFills) {
    // Mode 0 writes the colour as it is, even at alpha 0. Mode 1 blends by alpha, so the blue at
    // alpha 0 changes nothing. Mode 2 adds, so opaque blue over red gives 0xff00ff where blending
    // would give plain blue.
    engine->SetBlendMode(0);
    engine->FillRect(0x000000ff, 0, 0, 4, 4, 0, false);
    EXPECT_EQ(PixelAt(1, 1), 0x0000ffu) << "without blending the colour replaces the pixel";
    engine->SetBlendMode(1);
    engine->FillRect(0x00ff0000, 0, 0, 4, 4, 0, false);
    EXPECT_EQ(PixelAt(1, 1), 0x0000ffu);
    engine->SetBlendMode(2);
    engine->FillRect(0xffff0000, 0, 0, 4, 4, 0, false);
    EXPECT_EQ(PixelAt(1, 1), 0xff00ffu);
}

// Opaque and translucent fills in the blend mode give the pixels of the renderer's own blended
// fill, every value of every channel, on the window and in a capture, whose alpha shows when it is
// drawn in turn; an opaque fill in the adding mode still adds.
TEST_F(SDLGraphicsEngineTest, FillsGiveThePixelsOfTheRenderersBlendedFill) {
    SDL_Renderer* renderer = engine->GetRenderer();
    constexpr int Side = 64, Count = Side * Side;
    SDL_Texture* under =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Side, Side);
    ASSERT_TRUE(under);
    std::vector<uint32_t> background(Count);
    uint32_t seed = 13;
    for (uint32_t& pixel : background) {
        // Unsigned arithmetic wraps around, so this gives the same run of pixels on each run.
        // Their top bytes vary as well, which gives the capture backgrounds of many alphas.
        seed = seed * 1103515245u + 12345u;
        pixel = seed;
    }
    SDL_UpdateTexture(under, nullptr, background.data(), Side * 4);
    // Without blending the picture is copied with its alpha, so the capture starts from exactly
    // these values instead of a mix with what it held.
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    // 256 fills of 4 by 3 pixels, the channels running through every value; a translucent one.
    auto colour = [](int i) {
        // Red counts up, blue counts down, and green goes in steps of 7, which still meets each of
        // the 256 values once because 7 is odd. For i = 100 the fill has red 100, green 700 & 0xff
        // = 188 and blue 155.
        return i == 256 ? 0x80a0c0e0u
                        : 0xff000000u | uint32_t(255 - i) << 16 | uint32_t(i * 7 & 0xff) << 8 | uint32_t(i);
    };
    // Paints the same background and the same 257 fills either through the engine or straight on
    // the renderer. The second road is the reference, so it must set the blend mode and colour
    // itself before each fill.
    auto draw = [&](bool capture, bool throughEngine) {
        if (capture)
            engine->BeginCapture();
        SDL_RenderCopy(renderer, under, nullptr, nullptr);
        for (int i = 0; i <= 256; ++i) {
            // Sixteen fills of 4 pixels fill a row of 64, and sixteen rows of 3 reach down to 48.
            // The translucent fill, number 256, starts the next row at (0, 48), so it covers no
            // other fill.
            const float x = float(i % 16 * 4), y = float(i / 16 * 3);
            if (throughEngine) {
                engine->FillRect(colour(i), x, y, 4, 3, 0, false);
                continue;
            }
            const uint32_t c = colour(i);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(c >> 24));
            const SDL_Rect rect{int(x), int(y), 4, 3};
            SDL_RenderFillRect(renderer, &rect);
        }
        std::vector<uint32_t> pixels(Count);
        EXPECT_TRUE(engine->ReadTargetPixels(0, 0, Side, Side, pixels.data()));
        if (capture)
            engine->EndCapture();
        return pixels;
    };
    for (bool capture : {false, true})
        EXPECT_EQ(draw(capture, true), draw(capture, false)) << (capture ? "capture" : "window");
    SDL_DestroyTexture(under);

    // Adding gives 0x102030 + 0x010203 = 0x112233. An engine that treated an opaque fill as a
    // plain overwrite in this mode too would leave 0x010203.
    engine->Clear(0xff102030);
    engine->SetBlendMode(2);
    engine->FillRect(0xff010203, 0, 0, 4, 4, 0, false);
    engine->SetBlendMode(1);
    EXPECT_EQ(PixelAt(1, 1), 0x112233u);
}

TEST_F(SDLGraphicsEngineTest, TrianglesAreFilled) {
    // The long side runs along x + y = 60, so (5, 5) is well inside and (55, 55) well outside,
    // though both lie in the triangle's bounding box.
    engine->FillTriangle(Red, Red, Red, 0, 0, 60, 0, 0, 60);
    EXPECT_EQ(PixelAt(5, 5), Red & 0xffffff);
    EXPECT_EQ(PixelAt(55, 55), 0u);
}

} // namespace

TEST_F(SDLGraphicsEngineTest, TriangleBatchesDrawAsSingleTrianglesDo) {
    const std::vector<ColouredVertex> vertices{{2, 2, Red},    {40, 2, Green},  {2, 40, Blue},
                                               {60, 60, White}, {20, 60, Red},  {60, 20, Green}, {0, 63, White}};
    // Seven vertices make two triangles and one left over: the loop runs for i = 0 and 3 and stops
    // at 6, where 6 + 2 is no longer below 7. FillTriangles gets all seven and has to drop the odd
    // one itself.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        engine->FillTriangle(vertices[i].colour, vertices[i + 1].colour, vertices[i + 2].colour, vertices[i].x,
                             vertices[i].y, vertices[i + 1].x, vertices[i + 1].y, vertices[i + 2].x, vertices[i + 2].y);
    std::vector<uint32_t> single = Frame();
    engine->Clear(Black);
    engine->FillTriangles(vertices.data(), static_cast<int>(vertices.size()));
    EXPECT_EQ(Frame(), single) << "the last, incomplete triangle is left out";
    // Guards against two equal but empty frames: (10, 10) lies within the first triangle.
    EXPECT_NE(PixelAt(10, 10), Black & 0xffffff);
    // No check follows these two calls; they only have to return without reading vertices that are
    // not there.
    engine->FillTriangles(nullptr, 3);
    engine->FillTriangles(vertices.data(), 0);
}

namespace {

// The largest difference of one colour channel between two frames.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Compares the three colour bytes and leaves out the top one. The bytes become int before the
    // subtraction, since an unsigned difference would wrap around when the second is larger.
    int largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
    return largest;
}

} // namespace

// The software renderer shades a grid on whole pixels as one picture: the pixels of its triangles,
// channels at most one apart, in both blend modes the light uses, clipped, partly off the window,
// and with the cells that change nothing left out; off whole pixels it draws the triangles.
TEST_F(SDLGraphicsEngineTest, ShadedGridsDrawThePixelsOfTheirTriangles) {
    // These count corners, not cells: 6 by 5 corners bound 5 by 4 cells.
    constexpr int Columns = 6, Rows = 5;
    std::vector<uint32_t> corners(Columns * Rows);
    uint32_t seed = 7;
    for (uint32_t& corner : corners) {
        seed = seed * 1103515245u + 12345u;
        corner = seed;
    }
    // A row of cells that neither darkens nor adds.
    for (int i = 0; i < Columns; ++i)
        corners[i] = 0;
    struct Case {
        int mode;
        float x, y, cell;
        bool clipped;
    };
    // The first case spans x from -5 to 75, past both sides of the window, and the second starts
    // above its top. The third is on half pixels and takes the road of the triangles; the last
    // lies on whole pixels under a clip.
    for (Case c : {Case{1, -5, 3, 16, false}, Case{2, 4, -9, 13, false}, Case{1, 2.5f, 1.5f, 11, true},
                   Case{2, 0, 0, 16, true}}) {
        // Draws one of three frames over the same background: the grid by the base class, the grid
        // by the SDL engine, or, with withGrid false, the background alone.
        auto draw = [&](bool asTriangles, bool withGrid = true) {
            engine->Clear(0xff406080);
            engine->FillRect(0xff20c0a0, 20, 20, 30, 30, 0, false);
            if (c.clipped)
                engine->SetClip(7, 5, 51, 60);
            engine->SetBlendMode(c.mode);
            // Naming the base class in the call skips the virtual override, so the reference comes
            // from the general version and not from the one under test.
            if (withGrid && asTriangles)
                engine->GraphicsEngine::FillShadedGrid(corners.data(), Columns, Rows, c.x, c.y, c.cell);
            else if (withGrid)
                engine->FillShadedGrid(corners.data(), Columns, Rows, c.x, c.y, c.cell);
            // Mode and clip would otherwise carry over into the next frame, whose background would
            // then be added or cut.
            engine->SetBlendMode(1);
            engine->ResetClip();
            return Frame();
        };
        std::vector<uint32_t> triangles = draw(true);
        std::vector<uint32_t> grid = draw(false);
        EXPECT_LE(LargestDifference(grid, triangles), 1) << c.mode << " " << c.x << " " << c.cell;
        // The grid has to differ from the bare background, or two roads that both drew nothing
        // would agree.
        EXPECT_NE(grid, draw(false, false)) << "drew something";
    }
    // No corners, a single column, which bounds no cell, and cells of size 0 must each leave the
    // frame alone.
    auto before = Frame();
    engine->FillShadedGrid(nullptr, Columns, Rows, 0, 0, 16);
    engine->FillShadedGrid(corners.data(), 1, Rows, 0, 0, 16);
    engine->FillShadedGrid(corners.data(), Columns, Rows, 0, 0, 0);
    EXPECT_EQ(Frame(), before);
}

// The light's shade and tint drawn in one pass give the pixels of the two grids drawn one after
// the other, clipped and partly off the window, and leave alpha blending on.
TEST_F(SDLGraphicsEngineTest, LightDrawsItsGridsInOnePass) {
    constexpr int Columns = 6, Rows = 5;
    std::vector<uint32_t> shade(Columns * Rows), tint(Columns * Rows);
    uint32_t seed = 9;
    for (int i = 0; i < Columns * Rows; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shade is black with a varying alpha, so blending it only darkens. The tint keeps
        // each channel at 63 or less and is opaque, so adding it only brightens.
        shade[i] = (seed >> 8) << 24;
        tint[i] = 0xff000000 | (seed >> 5 & 0x3f3f3f);
    }
    auto draw = [&](bool onePass) {
        engine->Clear(0xff406080);
        engine->FillRect(0xff20c0a0, 20, 20, 30, 30, 0, false);
        // The grid runs from x -9 to 71 and y -4 to 60, so the clip cuts it on the left, top and
        // right.
        engine->SetClip(3, 5, 61, 60);
        if (onePass)
            engine->FillLight(shade.data(), tint.data(), Columns, Rows, -9, -4, 16);
        else
            engine->GraphicsEngine::FillLight(shade.data(), tint.data(), Columns, Rows, -9, -4, 16);
        // The clip goes before the last fill, which lies wholly above the clip's top edge at 5 and
        // would not show. That fill is there to reveal a blend mode left on adding.
        engine->ResetClip();
        // Blended, not added, after the light.
        engine->FillRect(0x80ffffff, 0, 0, 4, 4, 0, false);
        return Frame();
    };
    // Compared for exact equality, without the difference of one that the shaded grids are
    // allowed.
    EXPECT_EQ(draw(true), draw(false));
}

// Into a capture, as the scaled game field draws its light, the one pass gives the two grids'
// pixels too, alpha and all, since the capture is blended onto the window in turn: over pixels
// opaque, partly see-through and transparent, with shade corners of every kind.
TEST_F(SDLGraphicsEngineTest, LightInACaptureDrawsItsGridsInOnePass) {
    constexpr int Columns = 8, Rows = 7, Side = 100;
    std::vector<uint32_t> shade(Columns * Rows), tint(Columns * Rows);
    uint32_t seed = 5;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < Columns * Rows; ++i) {
        // The choice is taken from higher bits of the seed, since the lowest bits of such a
        // generator repeat after a few steps. Of the four outcomes, 0 gives alpha 0, 1 gives 255,
        // and 2 and 3 give a random byte.
        const uint32_t pick = next() >> 16 & 3;
        shade[i] = (pick == 0 ? 0u : pick == 1 ? 255u : next() >> 24) << 24;
        tint[i] = 0xff000000 | (next() >> 5 & 0x3f3f3f);
    }
    auto draw = [&](bool onePass) {
        engine->BeginCapture();
        // Mode 0 stores the alpha of the bands as it is. Blended onto the empty capture, the bands
        // of alpha 0 would leave no colour behind for the light to meet.
        engine->SetBlendMode(0);
        for (int band = 0; band < Side / 4; ++band) {
            // Bands take turns at opaque, partly see-through and transparent. The middle kind
            // grows past 255 from band 10 on, and the shift keeps only its low byte: band 10 gives
            // 128 + 160 = 288, which becomes 32.
            const uint32_t alpha = band % 3 == 0 ? 0xff : band % 3 == 1 ? 0x80 + 16 * band : 0;
            engine->FillRect(alpha << 24 | (next() >> 8), 0, float(band * 4), Side, 4, 0, false);
        }
        engine->SetBlendMode(1);
        engine->SetClip(3, 5, 97, 90);
        if (onePass)
            engine->FillLight(shade.data(), tint.data(), Columns, Rows, -9, -4, 16);
        else
            engine->GraphicsEngine::FillLight(shade.data(), tint.data(), Columns, Rows, -9, -4, 16);
        engine->ResetClip();
        std::vector<uint32_t> pixels(Side * Side);
        EXPECT_TRUE(engine->ReadTargetPixels(0, 0, Side, Side, pixels.data()));
        engine->EndCapture();
        return pixels;
    };
    // Drawing takes its band colours from the same seed and moves it on, so the seed is kept and
    // put back before the second draw. Otherwise the two roads would start from different
    // backgrounds and could not match.
    const uint32_t start = seed;
    const std::vector<uint32_t> twoGrids = draw(false);
    seed = start;
    EXPECT_EQ(draw(true), twoGrids);
}

// Rows blended on the processor give the window the bytes the renderer's own blended copy of the
// same picture gives, for every alpha from transparent to opaque, in both modes the light uses:
// pixel by pixel, and for rows of one colour, several pixels at a time.
TEST_F(SDLGraphicsEngineTest, BlendedRowsAreTheRenderersBlending) {
    SDL_Renderer* renderer = engine->GetRenderer();
    // The window's own format is used for the lower picture and for reading back, so no conversion
    // comes between the renderer's bytes and those of the blending functions.
    const Uint32 format = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer))->format->format;
    constexpr int Side = 64, Count = Side * Side;
    SDL_Texture* under = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, Side, Side);
    SDL_Texture* over = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Side, Side);
    ASSERT_TRUE(under && over);
    std::vector<uint32_t> target(Count), source(Count), shown(Count);
    const SDL_Rect square{0, 0, Side, Side};
    uint32_t seed = 3;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int mode : {1, 2}) {
        for (int pass = 0; pass < 20; ++pass) {
            // Then four passes of rows of one colour: their alphas run through every value.
            const bool rowsOfOneColour = pass >= 16;
            for (int i = 0; i < Count; ++i) {
                target[i] = next() >> 4;
                const int row = i / Side;
                // Single pixels run through all 256 alphas sixteen times in a pass of 4096. Rows
                // of one colour step by 4, so 64 rows meet a quarter of the values, and passes 16
                // to 19 shift the start by one each to meet the rest.
                const uint32_t alpha = rowsOfOneColour ? (row * 4 + pass) & 0xff : (i + pass * 7) & 0xff;
                // A row of one colour copies the pixel to its left, except at the row's start,
                // where a new colour is made. That exception also keeps the first pixel from
                // reading before the array.
                source[i] = rowsOfOneColour && i % Side ? source[i - 1] : alpha << 24 | (next() >> 8 & 0xffffff);
            }
            // Both pictures must be handed to SDL before the rows are blended below, because the
            // blending overwrites target in place.
            SDL_UpdateTexture(under, nullptr, target.data(), Side * 4);
            SDL_UpdateTexture(over, nullptr, source.data(), Side * 4);
            SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
            SDL_SetTextureBlendMode(over, mode == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
            // The lower picture is copied without blending, which wipes out the pass before; the
            // upper one is then blended over it by the renderer as the reference.
            SDL_RenderCopy(renderer, under, nullptr, &square);
            SDL_RenderCopy(renderer, over, nullptr, &square);
            ASSERT_EQ(SDL_RenderReadPixels(renderer, &square, format, shown.data(), Side * 4), 0);
            for (int row = 0; row < Side; ++row) {
                if (rowsOfOneColour)
                    BlendColour(mode, source[row * Side], target.data() + row * Side, Side);
                else
                    BlendRow(mode, source.data() + row * Side, target.data() + row * Side, Side);
            }
            // Only the colour bytes count, as the window keeps no alpha. The message gives the
            // source pixel in hex, so its alpha can be read from the first two of eight digits.
            for (int i = 0; i < Count; ++i)
                ASSERT_EQ(target[i] & 0xffffff, shown[i] & 0xffffff)
                    << "mode " << mode << ", pass " << pass << ", " << std::hex << source[i];
        }
    }
    SDL_DestroyTexture(under);
    SDL_DestroyTexture(over);
}

// Glyphs drawn unscaled at whole pixels are copies of the sheet tinted by the colour, texel for
// pixel (SDL's software triangles resample such a quad, doubling some texels and dropping others),
// whether drawn as a batch or one quad at a time.
TEST_F(SDLGraphicsEngineTest, UnscaledQuadsAreTintedCopiesOfTheirSource) {
    constexpr uint32_t Background = 0xff406080;
    Texture* sheet = MakeTexture(4, {{0x80ffffff, White, 0x00ffffff, 0x40ff8000},
                                     {White, 0xc0000000, 0x80ffffff, White},
                                     {0x2000ff00, White, White, Black}});
    // The first quad copies the whole sheet to (3, 4). The second copies the 2 by 2 texels from
    // column 2, row 1 to (9, 2). Both keep their size and sit on whole pixels.
    const GlyphQuad quads[2] = {{3, 4, 4, 3, 4, 3, 0, 0, 4, 3}, {9, 2, 2, 2, 4, 3, 2, 1, 2, 2}};
    for (uint32_t colour : {White, 0xff3080f0u}) {
        engine->Clear(Background);
        engine->SetColor(colour);
        engine->DrawTextureBatch(sheet, quads, 2);
        engine->SetColor(White);
        std::vector<uint32_t> batch = Frame();
        // Each point is a white texel, so it shows the tint itself: (4, 4) is column 1 of the
        // first row, and (10, 2) is column 3 of the second row through the second quad. A doubled
        // or dropped texel would bring a neighbour's colour here.
        for (auto [x, y] : {std::pair{4, 4}, {4, 6}, {5, 6}, {10, 2}, {9, 3}})
            EXPECT_EQ(PixelAt(x, y), colour & 0xffffff) << x << " " << y << " a white texel";
        EXPECT_EQ(PixelAt(5, 4), Background & 0xffffff) << "a transparent texel";
        EXPECT_EQ(PixelAt(10, 3), 0u) << "a black texel";
        engine->Clear(Background);
        // One colour at all four corners amounts to a plain tint, so these two calls have to
        // repeat the batch's frame pixel for pixel.
        engine->DrawTextureColored(sheet, 3, 4, 4, 3, 4, 3, 0, 0, 4, 3, colour, colour, colour, colour);
        engine->DrawTextureColored(sheet, 9, 2, 2, 2, 4, 3, 2, 1, 2, 2, colour, colour, colour, colour);
        EXPECT_EQ(Frame(), batch);
    }
}

// A fully transparent picture is not drawn, by any call, until new pixels make it show.
TEST_F(SDLGraphicsEngineTest, FullyTransparentTexturesDrawNothingUntilUpdated) {
    // White with alpha 0: the colour bytes are set, so a draw that ignored alpha would show.
    constexpr uint32_t Clear = 0x00ffffff;
    Texture* texture = MakeTexture(2, {{Clear, Clear}, {Clear, Clear}});
    engine->Clear(0xff406080);
    auto before = Frame();
    const GlyphQuad quad{0, 0, 2, 2, 2, 2, 0, 0, 2, 2};
    engine->DrawTexture(texture, 0, 0, 8, 8, 2, 2, 0, 0, 2, 2, 0, false);
    engine->DrawTextureColored(texture, 0, 0, 8, 8, 2, 2, 0, 0, 2, 2, Red, Green, Blue, White);
    engine->DrawTextureBatch(texture, &quad, 1);
    EXPECT_EQ(Frame(), before);
    // UpdateTexture takes 0xAARRGGBB, so this is red, although the same number is Blue among the
    // constants above.
    const uint32_t opaqueRed[4] = {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
    // The texture has already been found fully transparent and passed over by three calls, so the
    // update must also undo that finding, or the next draw would still be skipped.
    engine->UpdateTexture(texture, 0, 0, 2, 2, opaqueRed);
    engine->DrawTexture(texture, 0, 0, 8, 8, 2, 2, 0, 0, 2, 2, 0, false);
    EXPECT_EQ(PixelAt(4, 4), Red & 0xffffff);
}
