// P17: the world map's control drawing the ground floor at its farthest zoom (0.25) from a full
// cache of areas, against copying the same area pictures to the same places with bare
// SDL_RenderCopy on the same renderer, inside the same clip over the same black.
//
// The run fails unless the control's frame copies exactly the pictures the bare frame copies, in
// the same order to the same places, and both leave the same pixels: a control that draws nothing
// (no areas, no window, hidden) cannot pass for a fast one.
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "gui/KGUI.h"
#include "panels/MinimapControl.h"
#include "settings/ConfigDirectory.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"

#include "BestTimeReporter.h"
#include "ExploredAreas.h"
#include "Headless.h"
#include "SdlCallLog.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The world map window on a large screen, and its map.
constexpr int ScreenWidth = 1100;
constexpr int ScreenHeight = 750;
constexpr int MapX = 8;
constexpr int MapY = 58;
constexpr int MapWidth = 850;
constexpr int MapHeight = 634;
constexpr float FarZoom = 0.25f;
constexpr int CentreX = 3200;
constexpr int CentreY = 3200;
constexpr int Ground = 7;
constexpr uint32_t Unpainted = 0xffff00ff;

struct BareCopy {
    SDL_Texture* texture;
    SDL_Rect dest;
};

struct Scene {
    BenchConfiguration configuration{"bench_minimap", ""};
    KWindow window;
    Options options;
    LibraryStore library{nullptr, options};
    std::unique_ptr<MinimapStore> store;
    MinimapControl* map = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<BareCopy> copies;
    // Why the frames cannot be compared; empty when they can.
    std::string error;

    Scene() {
        window.SetInitialSize(ScreenWidth, ScreenHeight);
        if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(KWindow::SDLEngineType)) {
            error = "no SDL renderer";
            return;
        }
        auto* engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
        renderer = engine->GetRenderer();
        KGUI& gui = KGUI::Install(window);
        store = std::make_unique<MinimapStore>(nullptr, 1, GetConfigDirectory());
        std::vector<MinimapAreaCoord> areas = FullCacheAreas();
        ReceiveAreas(*store, areas);
        if (!CacheAreas(*store, *engine, areas)) {
            error = "the cache did not fill";
            return;
        }
        map = new MinimapControl(*store, library);
        map->SetRect(MapX, MapY, MapWidth, MapHeight);
        map->SetZoom(FarZoom);
        map->SetCenter(CentreX, CentreY, Ground);
        gui.AddControl(map, true);
        // A frame lays the control out; the wait lets every area's fade-in end.
        gui.Draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(MinimapArea::FadeMs + 100));
        PlanBareFrame();
    }

    ~Scene() {
        if (KGUI* gui = window.GetGUI(); gui && map)
            gui->RemoveControl(map, true);
        store.reset();
    }

    // The area pictures the control's view covers, and where they go, worked out from the view.
    void PlanBareFrame() {
        constexpr int Size = MinimapArea::Size;
        int left = CentreX - static_cast<int>(static_cast<float>(MapWidth / 2) / FarZoom);
        int top = CentreY - static_cast<int>(static_cast<float>(MapHeight / 2) / FarZoom);
        int side = static_cast<int>(FarZoom * Size);
        for (float cx = static_cast<float>(-(left % Size)) * FarZoom; cx < MapWidth; cx += side)
            for (float cy = static_cast<float>(-(top % Size)) * FarZoom; cy < MapHeight; cy += side) {
                int tx = static_cast<int>(cx / FarZoom) + left;
                int ty = top + static_cast<int>(cy / FarZoom);
                MinimapArea* area = store->GetArea(tx / Size, ty / Size, Ground);
                if (!area || !area->texture) {
                    error = "an area of the view is not cached";
                    return;
                }
                copies.push_back({area->texture->sdlTexture,
                                  {MapX + static_cast<int>(cx), MapY + static_cast<int>(cy), side, side}});
            }
    }

    void DrawBare() const {
        SDL_Rect control{MapX, MapY, MapWidth, MapHeight};
        SDL_RenderSetClipRect(renderer, &control);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &control);
        for (const BareCopy& copy : copies)
            SDL_RenderCopy(renderer, copy.texture, nullptr, &copy.dest);
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // The control's pixels after drawing on a screen painted over.
    std::vector<uint32_t> Pixels(void (*draw)(const Scene&)) const {
        SDL_SetRenderDrawColor(renderer, Unpainted >> 16 & 0xff, Unpainted >> 8 & 0xff, Unpainted & 0xff, 255);
        SDL_RenderClear(renderer);
        draw(*this);
        std::vector<uint32_t> pixels(static_cast<size_t>(MapWidth) * MapHeight);
        SDL_Rect control{MapX, MapY, MapWidth, MapHeight};
        SDL_RenderReadPixels(renderer, &control, SDL_PIXELFORMAT_ARGB8888, pixels.data(), MapWidth * 4);
        return pixels;
    }

    // Empty when the control copies what the bare frame copies and leaves the same pixels.
    std::string CompareFrames() const {
        if (!error.empty())
            return error;
        SdlCallLog& log = SdlCallLog::Instance();
        log.Start();
        map->Draw();
        log.Stop();
        std::vector<BareCopy> drawn;
        for (const SdlCall& call : log.Calls())
            if (call.kind == SdlCall::Copy)
                drawn.push_back({call.texture, call.dest});
        if (drawn.size() != copies.size() || copies.empty())
            return "the control copied " + std::to_string(drawn.size()) + " pictures, the bare frame " +
                   std::to_string(copies.size());
        for (size_t i = 0; i < copies.size(); ++i)
            if (drawn[i].texture != copies[i].texture || !SDL_RectEquals(&drawn[i].dest, &copies[i].dest))
                return "copy " + std::to_string(i) + " differs from the bare frame's";
        std::vector<uint32_t> ours = Pixels([](const Scene& scene) { scene.map->Draw(); });
        std::vector<uint32_t> bare = Pixels([](const Scene& scene) { scene.DrawBare(); });
        if (ours != bare)
            return "the control's pixels differ from the bare frame's";
        for (uint32_t pixel : ours)
            if (pixel == Unpainted)
                return "the control left pixels unpainted";
        return {};
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_MinimapControlDraw(benchmark::State& state) {
    Scene& scene = GetScene();
    if (std::string problem = scene.CompareFrames(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        scene.map->Draw();
        SDL_RenderFlush(scene.renderer);
    }
    state.counters["copies"] = static_cast<double>(scene.copies.size());
}

void BM_BareRenderCopy(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) {
        scene.DrawBare();
        SDL_RenderFlush(scene.renderer);
    }
}

BENCHMARK(BM_MinimapControlDraw)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_BareRenderCopy)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return RunBenchmarks(argc, argv, {{"P17", "BM_MinimapControlDraw", "BM_BareRenderCopy"}},
                         BestTimeReporter::Measure::CpuTime, Order::Interleaved);
}
