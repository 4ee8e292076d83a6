// P1: drawing 5,000 tinted 32 by 32 sprites through KGraphics and the SDL engine, against bare
// SDL_RenderCopy of the same texture with the same tint on the same renderer.
#include "engine/Image.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/Texture.h"

#include <SDL.h>
#include "BestTimeReporter.h"
#include "PatternedSprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int SpriteCount = 5000;
constexpr int SpriteSize = 32;
// The lowest byte is red: BM_BareRenderCopy unpacks this to red 0x80, green 0xff, blue 0xc0 and
// alpha 0xe0.
constexpr uint32_t Tint = 0xe0c0ff80;

struct Scene {
    KWindow window;
    Texture texture;
    SDLGraphicsEngine* engine = nullptr;

    Scene() {
        window.SetInitialSize(1024, 768);
        window.CreateNativeWindow(false);
        window.CreateGraphicsEngine(3);
        // The cast is unchecked, so it relies on the engine kind requested above being the SDL
        // one.
        engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
        Image image = PatternedSprite(SpriteSize);
        texture.width = SpriteSize;
        texture.height = SpriteSize;
        engine->CreateTexture(&texture, &image, false);
    }
    // The destructor body runs before the members are destroyed, so the texture is released while
    // the window and its engine still exist.
    ~Scene() { texture.Release(); }

    // The remainder keeps each sprite wholly inside the window: x stays below 992 and y below 736.
    // Sprite 27 lands at 999 % 992 = 7 and 1431 % 736 = 695.
    static int X(int i) { return (i * 37) % (1024 - SpriteSize); }
    static int Y(int i) { return (i * 53) % (768 - SpriteSize); }
};

Scene& GetScene() {
    // Built on the first call, which comes after main has set the SDL variables, then shared by
    // both benchmarks.
    static Scene scene;
    return scene;
}

void BM_KGraphicsDrawSprite(benchmark::State& state) {
    Scene& scene = GetScene();
    KGraphics& graphics = *scene.window.GetGraphics();
    SDL_Renderer* renderer = scene.engine->GetRenderer();
    for (auto _ : state) {
        graphics.SetColor(Tint);
        for (int i = 0; i < SpriteCount; ++i)
            graphics.DrawSprite(&scene.texture, Scene::X(i), Scene::Y(i));
        graphics.SetColor(0xffffffff);
        // SDL may queue copies; flushing inside the timed loop charges each pass for its own
        // drawing.
        SDL_RenderFlush(renderer);
    }
}

void BM_BareRenderCopy(benchmark::State& state) {
    Scene& scene = GetScene();
    SDL_Renderer* renderer = scene.engine->GetRenderer();
    SDL_Texture* texture = scene.texture.sdlTexture;
    for (auto _ : state) {
        // The modulation stays on the texture until changed, so one setting per pass covers all
        // the copies.
        SDL_SetTextureColorMod(texture, Tint & 0xff, (Tint >> 8) & 0xff, (Tint >> 16) & 0xff);
        SDL_SetTextureAlphaMod(texture, Tint >> 24);
        for (int i = 0; i < SpriteCount; ++i) {
            SDL_Rect dest{Scene::X(i), Scene::Y(i), SpriteSize, SpriteSize};
            SDL_RenderCopy(renderer, texture, nullptr, &dest);
        }
        SDL_RenderFlush(renderer);
    }
}

BENCHMARK(BM_KGraphicsDrawSprite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareRenderCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already present in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    return RunBenchmarks(argc, argv, {{"P1", "BM_KGraphicsDrawSprite", "BM_BareRenderCopy"}},
                         BestTimeReporter::Measure::CpuTime);
}
