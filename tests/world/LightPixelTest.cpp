// The ambient light drawn by the software renderer over a dark map: a light brightens the pixels
// around its centre and tints them with its colour.
#include "FakeClock.h"
#include "WorldFixture.h"

#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "world/AmbientLight.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
