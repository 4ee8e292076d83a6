// The ambient light drawn by the software renderer over a dark map: a light brightens the pixels
// around its centre and tints them with its colour, and a light kept from frame to frame draws as
// one worked out anew.
#include "FakeClock.h"
#include "WorldFixture.h"

#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "world/AmbientLight.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(LightPixels, ALightGlowsOverTheDarkMap) {
    FakeClock clock;
    WorldFixture world;
    KWindow window;
    window.SetInitialSize(900, 500);
    ASSERT_TRUE(window.CreateNativeWindow(false));
    ASSERT_TRUE(window.CreateGraphicsEngine(3));
    auto* engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
    world.map.window = &window;
    world.own->lightReach = 0;
    AmbientLight& light = *AmbientLight::GetInstance();
    light.SetMap(&world.map);
    light.SetLevel(100);
    // A warm light on square (5, 5) from the origin: its centre is 176 pixels right of and below the
    // view's corner.
    light.SetSources({{5, 5, 6, Color(255, 160, 0, 255)}});
    engine->Clear(0xff808080);
    light.Update();
    auto pixel = [&](int x, int y) {
        uint32_t value = 0;
        SDL_Rect rect{x + world.map.viewX, y + world.map.viewY, 1, 1};
        SDL_RenderReadPixels(engine->GetRenderer(), &rect, SDL_PIXELFORMAT_ABGR8888, &value, 4);
        return Color::FromValue(value);
    };
    Color centre = pixel(176, 176);
    Color far = pixel(700, 400);
    EXPECT_LT(far.red + far.green + far.blue, 30) << "full darkness away from the light";
    EXPECT_GT(centre.red, 80) << int(centre.red) << " " << int(centre.green) << " " << int(centre.blue);
    EXPECT_GT(centre.red, centre.blue + 60) << "tinted by the light's colour";
    light.SetMap(nullptr);
    light.SetSources({});
    light.SetLevel(0);
}

namespace {

// What changes between two frames of the light.
enum class Change {
    None,
    StaticLightAdded,
    StaticLightRecoloured,
    CreatureLightMoved,
    CreatureLightOut,
    LevelChanged
};

// The window's pixels after each frame of the light: frames at rest, then the change, then frames
// for it to come to rest again. anew: every frame made with a rebuild, so that nothing is kept from
// the frame before.
std::vector<std::vector<uint32_t>> LightFrames(Change change, bool anew) {
    constexpr int SettlingFrames = 20;
    constexpr int FramesEachSide = 12;
    FakeClock clock;
    WorldFixture world;
    KWindow window;
    window.SetInitialSize(900, 500);
    if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(3))
        return {};
    auto* engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
    world.map.window = &window;
    world.own->lightReach = 0;
    Creature* torch = world.AddCreature(40, {95, 98, 7});
    torch->lightReach = 4;
    AmbientLight& light = *AmbientLight::GetInstance();
    light.SetMap(&world.map);
    light.SetLevel(70);
    std::vector<StaticLight> lights{{5, 5, 6, Color(255, 160, 0, 255)}};
    light.SetSources(lights);
    // Whatever the frames before left, the light comes to the same rest.
    for (int frame = 0; frame < SettlingFrames; ++frame)
        light.Update();
    EXPECT_TRUE(light.IsAtRest());
    std::vector<std::vector<uint32_t>> frames;
    for (int frame = 0; frame < 2 * FramesEachSide; ++frame) {
        if (frame == FramesEachSide) {
            switch (change) {
            case Change::None:
                break;
            case Change::StaticLightAdded:
                lights.push_back({12, 3, 4, Color(0, 120, 255, 255)});
                light.SetSources(lights);
                break;
            case Change::StaticLightRecoloured:
                lights.front().colour = Color(40, 255, 90, 255);
                light.SetSources(lights);
                break;
            case Change::CreatureLightMoved:
                torch->SetPosition({97, 99, 7});
                break;
            case Change::CreatureLightOut:
                torch->lightReach = 0;
                break;
            case Change::LevelChanged:
                light.SetLevel(30);
                break;
            }
        }
        if (anew)
            light.SetSources(lights);
        engine->Clear(0xff808080);
        light.Update();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(engine->GetRenderer(), &w, &h);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(engine->GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        frames.push_back(std::move(pixels));
    }
    EXPECT_TRUE(light.IsAtRest()) << "at rest again after the change";
    light.SetMap(nullptr);
    light.SetSources({});
    light.SetLevel(0);
    return frames;
}

} // namespace

// A light at rest is kept from frame to frame rather than worked out again: each frame's pixels
// are those of the light worked out anew, before and after each change.
TEST(LightPixels, ALightKeptFromTheLastFrameDrawsAsOneWorkedOutAnew) {
    for (Change change : {Change::None, Change::StaticLightAdded, Change::StaticLightRecoloured,
                          Change::CreatureLightMoved, Change::CreatureLightOut, Change::LevelChanged}) {
        std::vector<std::vector<uint32_t>> kept = LightFrames(change, false);
        std::vector<std::vector<uint32_t>> anew = LightFrames(change, true);
        ASSERT_FALSE(kept.empty());
        ASSERT_EQ(kept.size(), anew.size());
        for (size_t frame = 0; frame < kept.size(); ++frame)
            ASSERT_TRUE(kept[frame] == anew[frame]) << "change " << int(change) << ", frame " << frame;
        EXPECT_EQ(kept.front() != kept.back(), change != Change::None) << "change " << int(change);
    }
}
