// P18: 5,000 tinted 32 by 32 sprite draws through the OpenGL engine and through the Direct3D 9
// engine, each against the same draws made with bare calls of its own interface (immediate-mode
// OpenGL; our Direct3D 9 device) in the same run. OpenGL needs a display: without one the
// program starts an Xvfb of its own.
#include "engine/DirectXEngine.h"
#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/OpenGLEngine.h"
#include "engine/Texture.h"
#include "platform/IDirect3DDevice9.h"
#include "platform/IDirect3DTexture9.h"

#include "BestTimeReporter.h"
#include "PatternedSprite.h"
#include "VirtualDisplay.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int SpriteCount = 5000;
constexpr int SpriteSize = 32;
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr uint32_t Tint = 0xe0c0ff80;

int X(int i) { return (i * 37) % (Width - SpriteSize); }
int Y(int i) { return (i * 53) % (Height - SpriteSize); }

// One window with one engine and one sprite texture made by it.
struct Scene {
    KWindow window;
    Texture texture;
    bool ready = false;

    explicit Scene(int type) {
        window.SetInitialSize(Width, Height);
        ready = window.CreateNativeWindow(false, type == KWindow::OpenGLEngineType) &&
                window.CreateGraphicsEngine(type);
        if (!ready)
            return;
        Image image = PatternedSprite(SpriteSize);
        texture.width = SpriteSize;
        texture.height = SpriteSize;
        engine().CreateTexture(&texture, &image, false);
        // The bare calls draw on the device as the engine leaves it: on Direct3D its first draw
        // opens the scene, outside which the device refuses every draw, and sets the vertex format
        // and blending. So whichever side runs first, both draw.
        DrawThroughEngine();
    }
    ~Scene() { texture.Release(); }

    GraphicsEngine& engine() { return *window.GetGraphicsEngine(); }

    void DrawThroughEngine() {
        GraphicsEngine& e = engine();
        e.SetColor(Tint);
        for (int i = 0; i < SpriteCount; ++i)
            e.DrawTexture(&texture, X(i), Y(i), SpriteSize, SpriteSize, SpriteSize, SpriteSize, 0, 0, SpriteSize,
                          SpriteSize, 0, false);
        e.SetColor(0xffffffff);
    }
};

Scene& OpenGLScene() {
    static Scene scene(KWindow::OpenGLEngineType);
    return scene;
}

Scene& Direct3DScene() {
    static Scene scene(KWindow::Direct3D9EngineType);
    return scene;
}

void BM_OpenGLEngineSprites(benchmark::State& state) {
    Scene& scene = OpenGLScene();
    if (!scene.ready)
        return state.SkipWithError(SDL_GetError());
    const OpenGLFunctions& gl = static_cast<OpenGLEngine&>(scene.engine()).Functions();
    for (auto _ : state) {
        scene.DrawThroughEngine();
        gl.Finish();
    }
}

void BM_OpenGLBareSprites(benchmark::State& state) {
    Scene& scene = OpenGLScene();
    if (!scene.ready)
        return state.SkipWithError(SDL_GetError());
    const OpenGLFunctions& gl = static_cast<OpenGLEngine&>(scene.engine()).Functions();
    const auto size = static_cast<float>(SpriteSize);
    for (auto _ : state) {
        gl.Color4ub(Tint & 0xff, Tint >> 8 & 0xff, Tint >> 16 & 0xff, Tint >> 24);
        for (int i = 0; i < SpriteCount; ++i) {
            const auto x = static_cast<float>(X(i)), y = static_cast<float>(Y(i));
            gl.BindTexture(GL_TEXTURE_2D, scene.texture.glName);
            gl.Begin(GL_QUADS);
            gl.TexCoord2f(0, 0);
            gl.Vertex2f(x, y + size);
            gl.TexCoord2f(0, 1);
            gl.Vertex2f(x, y);
            gl.TexCoord2f(1, 1);
            gl.Vertex2f(x + size, y);
            gl.TexCoord2f(1, 0);
            gl.Vertex2f(x + size, y + size);
            gl.End();
        }
        gl.Color4ub(255, 255, 255, 255);
        gl.Finish();
    }
}

void BM_Direct3DEngineSprites(benchmark::State& state) {
    Scene& scene = Direct3DScene();
    if (!scene.ready)
        return state.SkipWithError(SDL_GetError());
    for (auto _ : state)
        scene.DrawThroughEngine();
}

// The sprites with the device's own calls; false when it refuses one.
bool DrawBareDirect3D(IDirect3DDevice9& device, IDirect3DTexture9* texture) {
    const auto size = static_cast<float>(SpriteSize);
    const D3DCOLOR tint = (Tint & 0xff00ff00u) | (Tint & 0xffu) << 16 | (Tint >> 16 & 0xffu);
    for (int i = 0; i < SpriteCount; ++i) {
        const float x = static_cast<float>(X(i)) - 0.5f, y = static_cast<float>(Y(i)) - 0.5f;
        const TransformedVertex corners[4] = {{x, y, 0, 1, tint, 0, 1},
                                              {x + size, y, 0, 1, tint, 1, 1},
                                              {x, y + size, 0, 1, tint, 0, 0},
                                              {x + size, y + size, 0, 1, tint, 1, 0}};
        device.SetTexture(0, texture);
        if (FAILED(device.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(TransformedVertex))))
            return false;
    }
    return true;
}

void BM_Direct3DBareSprites(benchmark::State& state) {
    Scene& scene = Direct3DScene();
    if (!scene.ready)
        return state.SkipWithError(SDL_GetError());
    IDirect3DDevice9& device = *static_cast<DirectXEngine&>(scene.engine()).Device();
    for (auto _ : state) {
        if (!DrawBareDirect3D(device, scene.texture.d3dTexture)) {
            state.SkipWithError("the device refused a draw");
            break;
        }
    }
}

// Timed by the clock on the wall, which also decides the number of iterations: Mesa draws on threads
// of its own, so the program's processor time leaves most of the work out.
BENCHMARK(BM_OpenGLEngineSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_OpenGLBareSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Direct3DEngineSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Direct3DBareSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    VirtualDisplay::RunBenchmarksOnOneWhenHeadless();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return RunBenchmarks(argc, argv,
                         {{"P18gl", "BM_OpenGLEngineSprites", "BM_OpenGLBareSprites"},
                          {"P18d3d", "BM_Direct3DEngineSprites", "BM_Direct3DBareSprites"}},
                         BestTimeReporter::Measure::RealTime, Order::Interleaved);
}
