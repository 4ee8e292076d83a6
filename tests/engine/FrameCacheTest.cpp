/*
 * Checks that frames drawn through the frame cache show the pixels direct drawing gives, and that
 * the cache keeps its work within set limits. Draw paints one configurable scene; Straight runs it
 * directly on the window, Cached runs it between BeginFrame and EndFrame, and both return the
 * window's pixels. The cache's counters then tell how much was redrawn, copied or put into the
 * interface layer. Both ways share one window, so the order of Straight and Cached calls affects
 * what the copy counters report.
 */
#include "engine/FrameCache.h"

#include "WindowPixels.h"
#include "engine/DrawRecorder.h"
#include "engine/GlyphQuad.h"
#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/InterfaceLayer.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Width = 64;
constexpr int Height = 48;
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t OpaqueBlack = 0xff000000;

// What the test frame shows; each field is one thing a change to the screen can touch.
struct Scene {
    bool caret = false;
    uint32_t panelColor = 0x80306090;
    int iconX = 10;
    // The second glyph spans x 26 to 34, so 32 cuts off its last two columns and 40 shows it
    // whole.
    float clipRight = 32;
    uint32_t textColor = 0xc0ffffff;
    // The background picture's alpha, as a cross-fade changes it.
    uint32_t backgroundAlpha = 0xff;
    // A fill in the interface that a layer with alpha cannot stand for.
    int interfaceBlend = 1;
};

// A picture whose pixel (x, y) counts from the top left, each 0xAABBGGRR from the function.
Image Picture(int w, int h, const std::function<uint32_t(int, int)>& color) {
    Image image;
    uint8_t* pixels = image.Allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = color(x, y);
            uint8_t* p = pixels + ((h - 1 - y) * w + x) * 4; // stored bottom-up
            // Bytes go in as blue, green, red, alpha: opaque red, 0xff0000ff, becomes 0, 0, 255,
            // 255.
            p[0] = c >> 16, p[1] = c >> 8, p[2] = c, p[3] = c >> 24;
        }
    return image;
}

// Draws on the software renderer of a headless window, once straight and once through the
// frame cache, and compares the window's pixels.
class FrameCacheTest : public testing::Test {
protected:
    void SetUp() override {
        window.SetInitialSize(Width, Height);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        // Red grows with x to 63 * 4 = 252 and green with y to 47 * 5 = 235. Neither overflows its
        // byte, so no two pixels are alike and a shifted copy shows up.
        background = Upload(Picture(Width, Height, [](int x, int y) {
            return 0xff000000u | static_cast<uint32_t>(x * 4) | static_cast<uint32_t>(y * 5) << 8 | 0x400000u;
        }));
        RestoreIcon();
        // The left half is opaque and the right half translucent, so the text exercises blending
        // as well as placement.
        glyphs = Upload(Picture(4, 4, [](int x, int) { return x < 2 ? White : 0x80ffffffu; }));
    }

    void RestoreIcon() {
        // A live icon is left alone; one that a test has released is made again, because later
        // draws need its texture.
        if (!icon || !icon->sdlTexture)
            icon = Upload(Picture(8, 8, [](int x, int y) { return (x + y) % 3 ? 0x9000ff00u : 0xff0000ffu; }));
    }

    OwnedTexture Upload(const Image& image) {
        OwnedTexture texture(new Texture);
        texture->width = static_cast<uint16_t>(image.width);
        texture->height = static_cast<uint16_t>(image.height);
        window.GetGraphicsEngine()->CreateTexture(texture.get(), &image, true);
        return texture;
    }

    void Draw(const Scene& scene) {
        KGraphics* g = window.GetGraphics();
        // Colour, blend mode and clip are set first so that a frame does not depend on what an
        // earlier one, or a test's own calls, left behind.
        g->SetColor(White);
        g->SetBlendMode(1);
        g->ResetClip();
        g->Clear(OpaqueBlack);
        // The alpha fades the picture towards the black below it: 0x80 gives the tint 0x80ffffff,
        // about half strength.
        g->SetColor(scene.backgroundAlpha << 24 | 0xffffff);
        g->DrawSprite(background.get(), 0, 0);
        g->SetColor(White);
        // Calls before this mark are the background and those after it the interface, which the
        // cache can keep in a layer while the background changes. Straight drawing passes here
        // too, outside a cached frame.
        cache().BeginInterface();
        g->FillRect(scene.panelColor, 4, 4, 40, 20);
        g->SetBlendMode(scene.interfaceBlend);
        g->FillRect(0x80402010, 20, 36, 8, 8);
        g->SetBlendMode(1);
        g->DrawSprite(icon.get(), scene.iconX, 30);
        g->DrawSpriteColored(icon.get(), 40, 28, 16, 16, 8, 8, 0, 0, 8, 8, 0xffffffff, 0x80ffffff, 0xff00ffff,
                             0x40ffffff);
        g->FillTriangle(30, 2, 60, 20, 34, 26, 0xa0ff0000, 0xa000ff00, 0xa00000ff);
        g->SetClip(0, 0, scene.clipRight, Height);
        const GlyphQuad quads[] = {{6, 8, 4, 4, 4, 4, 0, 0, 4, 4}, {26, 8, 8, 4, 4, 4, 0, 0, 4, 4}};
        g->SetColor(scene.textColor);
        window.GetGraphicsEngine()->DrawTextureBatch(glyphs.get(), quads, 2);
        g->SetColor(White);
        g->ResetClip();
        if (scene.caret)
            g->FillRect(White, 50, 10, 1, 12);
    }

    // Draws into the window outside the cache, so the next cached frame has to copy its whole
    // picture there again.
    std::vector<uint32_t> Straight(const Scene& scene) {
        Draw(scene);
        return Pixels();
    }

    std::vector<uint32_t> Cached(const Scene& scene) {
        EXPECT_TRUE(cache().BeginFrame());
        Draw(scene);
        cache().EndFrame();
        return Pixels();
    }

    std::vector<uint32_t> Pixels() { return WindowPixels(window); }

    FrameCache& cache() { return window.GetFrameCache(); }

    // Declared before the textures and therefore destroyed after them, so the engine that made
    // them outlives them.
    KWindow window;
    OwnedTexture background;
    OwnedTexture icon;
    OwnedTexture glyphs;
};

TEST_F(FrameCacheTest, CachedFramesShowWhatStraightDrawingShows) {
    const Scene scene;
    const std::vector<uint32_t> expected = Straight(scene);
    // Wipes the straight picture, so that the comparison cannot pass on pixels left over from it.
    window.GetGraphics()->Clear(OpaqueBlack);
    EXPECT_EQ(Cached(scene), expected);
    // The first frame has nothing to reuse, so all 64 * 48 = 3072 pixels count as redrawn.
    EXPECT_EQ(cache().LastRedrawnPixels(), Width * Height);
    window.GetGraphics()->Clear(OpaqueBlack);
    EXPECT_EQ(Cached(scene), expected) << "the kept picture, shown again";
    // The cleared window was filled from the kept picture, which takes a copy but no redraw.
    EXPECT_EQ(cache().LastRedrawnPixels(), 0);
}

TEST_F(FrameCacheTest, AtRestTheWindowKeepsThePictureUntilSomethingElseDrawsThere) {
    const Scene scene;
    const std::vector<uint32_t> expected = Straight(scene);
    EXPECT_EQ(Cached(scene), expected);
    EXPECT_TRUE(cache().LastCopied());
    EXPECT_EQ(Cached(scene), expected);
    EXPECT_FALSE(cache().LastCopied()) << "the window still showed it";
    window.GetGraphics()->Present();
    EXPECT_EQ(Cached(scene), expected);
    EXPECT_FALSE(cache().LastCopied()) << "the software renderer's window keeps its pixels when shown";
    struct Case {
        std::string name;
        std::function<void()> between;
    } cases[] = {
        {"a fill", [this] { window.GetGraphics()->FillRect(0xff0000ff, 2, 2, 20, 20); }},
        {"a clear", [this] { window.GetGraphics()->Clear(0xff00ff00); }},
        {"a texture", [this] { window.GetGraphics()->DrawSprite(icon.get(), 0, 0); }},
        {"a capture shown", [this] {
             KGraphics* g = window.GetGraphics();
             g->BeginCapture();
             g->EndCapture();
             // Even an empty capture counts as a disturbance, because showing it draws into the
             // window.
             g->DrawCapture(0, 0, 8, 8, 0, 0, 8, 8);
         }},
        {"the size set again", [this] { window.GetGraphicsEngine()->Init(); }},
    };
    // Each round disturbs the window, expects a copy to repair it, then draws the same scene once
    // more to see that the copying stops.
    for (const Case& c : cases) {
        c.between();
        EXPECT_EQ(Cached(scene), expected) << c.name;
        EXPECT_TRUE(cache().LastCopied()) << c.name;
        Cached(scene);
        EXPECT_FALSE(cache().LastCopied()) << c.name << ", then at rest again";
    }
    // Drawing into a picture of its own leaves the window as it is.
    OwnedTexture target(new Texture);
    ASSERT_TRUE(window.GetGraphicsEngine()->CreateRenderTarget(target.get(), 8, 8, true));
    window.GetGraphicsEngine()->SetRenderTarget(target.get());
    window.GetGraphics()->FillRect(0xff0000ff, 0, 0, 8, 8);
    window.GetGraphicsEngine()->SetRenderTarget(nullptr);
    EXPECT_EQ(Cached(scene), expected);
    EXPECT_FALSE(cache().LastCopied());
}

TEST_F(FrameCacheTest, AChangeAfterCachingShowsAndRedrawsLittle) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        long long mostRedrawn;
    };
    // The limits are areas with a pixel of margin on each side. The caret is 1 by 12, giving 3 *
    // 14; the icon's old and new places together cover 12 by 8, giving 14 * 10. The clip and text
    // limits are looser than the glyphs' own 4 rows need.
    const Case cases[] = {
        {"caret shown", [](Scene& s) { s.caret = true; }, 3 * 14},
        {"panel colour", [](Scene& s) { s.panelColor = 0x60ffffff; }, 42 * 22},
        {"icon moved", [](Scene& s) { s.iconX = 14; }, 14 * 10},
        {"clip widened", [](Scene& s) { s.clipRight = 40; }, 42 * 14},
        {"text colour", [](Scene& s) { s.textColor = 0xffff00ff; }, 34 * 14},
    };
    for (const Case& c : cases) {
        Scene before;
        Scene after;
        c.change(after);
        const std::vector<uint32_t> expected = Straight(after);
        // Brings the cache to the old scene, so that the counters read below measure only the step
        // from before to after.
        Cached(before);
        EXPECT_EQ(Cached(after), expected) << c.name;
        EXPECT_GT(cache().LastRedrawnPixels(), 0) << c.name;
        EXPECT_LE(cache().LastRedrawnPixels(), c.mostRedrawn) << c.name;
        EXPECT_EQ(Cached(before), Straight(before)) << c.name << ", and back";
    }
}

TEST_F(FrameCacheTest, WhileTheWindowKeepsThePictureOnlyTheChangedPixelsAreCopied) {
    const Scene before;
    Scene after;
    after.caret = true;
    // Both expected pictures are drawn before the first cached frame. A Straight call inside the
    // loop would overwrite the window and force whole copies, hiding the small ones being
    // measured.
    const std::vector<uint32_t> expectedBefore = Straight(before);
    const std::vector<uint32_t> expectedAfter = Straight(after);
    EXPECT_EQ(Cached(before), expectedBefore);
    EXPECT_EQ(cache().LastCopiedPixels(), Width * Height) << "straight drawing was shown meanwhile";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Cached(after), expectedAfter) << round;
        EXPECT_GT(cache().LastCopiedPixels(), 0) << round;
        EXPECT_EQ(cache().LastCopiedPixels(), cache().LastRedrawnPixels()) << round;
        EXPECT_LE(cache().LastCopiedPixels(), 3 * 14) << round << ": the caret's pixels";
        EXPECT_EQ(Cached(before), expectedBefore) << round << ", and back";
        EXPECT_EQ(cache().LastCopiedPixels(), cache().LastRedrawnPixels()) << round;
    }
    // Anything else drawn into the window brings the whole copy back.
    window.GetGraphics()->FillRect(0xff0000ff, 2, 2, 20, 20);
    EXPECT_EQ(Cached(after), expectedAfter);
    EXPECT_EQ(cache().LastCopiedPixels(), Width * Height);
}

TEST_F(FrameCacheTest, ATextureUploadedAgainIsDrawnAgain) {
    const Scene scene;
    Cached(scene);
    // The same record at the same address, with other pixels.
    icon->Release();
    Image blue = Picture(8, 8, [](int, int) { return 0xffff0000u; });
    window.GetGraphicsEngine()->CreateTexture(icon.get(), &blue, true);
    const std::vector<uint32_t> expected = Straight(scene);
    EXPECT_EQ(Cached(scene), expected);
    // The calls and their arguments equal those of the cached frame, and straight drawing alone
    // would bring only a copy, so a redraw here means the new upload was noticed.
    EXPECT_GT(cache().LastRedrawnPixels(), 0);
}

TEST_F(FrameCacheTest, CallsTheRecordsCannotRepeatDrawTheFrameStraight) {
    const Scene scene;
    struct Case {
        std::string name;
        std::function<void()> during;
    };
    const Case cases[] = {
        {"a capture", [this] {
             KGraphics* g = window.GetGraphics();
             g->BeginCapture();
             g->FillRect(0xff00ff00, 0, 0, 8, 8);
             g->EndCapture();
             g->DrawCapture(20, 20, 8, 8, 0, 0, 8, 8);
         }},
        // A texture freed after it was drawn: the frame still shows it.
        {"a texture freed", [this] { icon->Release(); }},
    };
    for (const Case& c : cases) {
        // The expected picture includes the extra call, so it is drawn by hand rather than through
        // Straight.
        Draw(scene);
        c.during();
        const std::vector<uint32_t> expected = Pixels();
        RestoreIcon();
        // Gives the cache an ordinary frame first, so that the special one has a kept picture it
        // could wrongly show.
        Cached(scene);
        // Cached is spelled out here because the extra call has to come after the scene but before
        // EndFrame.
        ASSERT_TRUE(cache().BeginFrame());
        Draw(scene);
        c.during();
        cache().EndFrame();
        EXPECT_EQ(Pixels(), expected) << c.name;
        // Zero means that the frame went straight to the window instead of into the kept picture.
        EXPECT_EQ(cache().LastRedrawnPixels(), 0) << c.name;
        RestoreIcon();
        EXPECT_EQ(Cached(Scene{}), Straight(Scene{})) << c.name << ", the frame after";
    }
}

// Each colour byte is divided by the alpha, rounded and held at 255. In 0x03010200, 1 * 255 / 3 =
// 85 is 0x55 and 2 * 255 / 3 = 170 is 0xaa; in 0x80404040, 64 * 255 / 128 = 127.5 rounds up to
// 0x80. A zero alpha has nothing to divide by and gives a zero pixel.
TEST(StraightenPixels, UndoesTheMultiplicationByAlpha) {
    struct Case {
        uint32_t drawn;
        uint32_t straight;
    } cases[] = {
        {0xff123456, 0xff123456}, // opaque: as drawn
        {0x00123456, 0x00000000}, // nothing drawn there
        {0x80404040, 0x80808080}, // half covered
        {0x1e1e1e1e, 0x1effffff}, // faint white
        {0x10ff0000, 0x10ff0000}, // more colour than coverage (additive drawing): held at full
        {0x03010200, 0x0355aa00},
    };
    for (const Case& c : cases) {
        uint32_t pixel = c.drawn;
        StraightenPixels(&pixel, 1);
        EXPECT_EQ(pixel, c.straight) << std::hex << c.drawn;
    }
}

TEST_F(FrameCacheTest, WhileOnlyTheBackgroundMovesTheInterfaceWaitsInItsLayer) {
    Scene scene;
    Cached(scene);
    for (uint32_t alpha : {0xe0u, 0x90u, 0x30u}) {
        scene.backgroundAlpha = alpha;
        const std::vector<uint32_t> expected = Straight(scene);
        const std::vector<uint32_t> shown = Cached(scene);
        // Rounding where the interface is translucent, nothing a player could see.
        EXPECT_LE(FarthestChannel(shown, expected), 3) << alpha;
        EXPECT_EQ(cache().LastRedrawnPixels(), 0) << alpha;
    }
    EXPECT_EQ(cache().LastLayerPixels(), 0) << "the layer is kept while the interface stands still";
    scene.caret = true;
    scene.backgroundAlpha = 0x20;
    const std::vector<uint32_t> withCaret = Straight(scene);
    EXPECT_LE(FarthestChannel(Cached(scene), withCaret), 3);
    EXPECT_GT(cache().LastLayerPixels(), 0);
    EXPECT_LE(cache().LastLayerPixels(), 3 * 14);
    // At rest again: the picture, exactly.
    EXPECT_EQ(Cached(scene), withCaret);
    EXPECT_EQ(Cached(scene), withCaret);
    EXPECT_EQ(cache().LastRedrawnPixels(), 0);
}

TEST_F(FrameCacheTest, TheLayerIsBlendedOnlyOverTheCellsItsCallsReach) {
    GraphicsEngine& device = *window.GetGraphicsEngine();
    KGraphics* g = window.GetGraphics();
    const auto drawBackground = [&] {
        g->Clear(OpaqueBlack);
        g->DrawSprite(background.get(), 0, 0);
    };
    // A translucent square in the bottom-right cell only.
    const auto drawInterface = [](GraphicsEngine& engine) { engine.FillRect(0x80ff8040, 40, 36, 12, 8, 0, false); };
    drawBackground();
    drawInterface(device);
    const std::vector<uint32_t> expected = Pixels();
    DrawRecorder recorder;
    recorder.Start(&device, DrawState{});
    drawInterface(recorder);
    recorder.Stop();
    InterfaceLayer layer;
    ASSERT_TRUE(layer.Update(device, recorder.Records(), 0, {0, 0, Width, Height}, Width, Height));
    // Paints over the directly drawn square, which would otherwise be blended a second time when
    // the layer is shown.
    drawBackground();
    layer.Show(device);
    EXPECT_LE(FarthestChannel(Pixels(), expected), 3);
    // The square covers x 40 to 52 and y 36 to 44, inside the cell that starts at (32, 32). The
    // window is 48 high, so 32 * 16 = 512 pixels of that cell remain.
    EXPECT_EQ(layer.ShownPixels(), 32 * (Height - 32)) << "one cell, cut by the window's edge";
}

TEST_F(FrameCacheTest, AnInterfaceTheLayerCannotHoldIsDrawnExactly) {
    Scene scene;
    scene.interfaceBlend = 2; // additive
    // Caches the scene at full background alpha, so that the next frame differs in its background
    // alone, the case in which a layer would otherwise be used.
    Cached(scene);
    scene.backgroundAlpha = 0x80;
    // Compared exactly, without the tolerance of 3 allowed to layered frames, because no layer may
    // take part.
    EXPECT_EQ(Cached(scene), Straight(scene));
    EXPECT_EQ(cache().LastLayerPixels(), 0);
}

} // namespace
