// P12: the ambient light with 30 creature lights and 100 static lights, Update plus Rebuild, against
// drawing the same number of triangles in one geometry call on the same renderer: the very
// triangles of both its layers, as an engine without a cheaper way draws them. The run fails when
// the light drew another number of triangles than its cells make.
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "world/AmbientLight.h"
#include "world/Creature.h"
#include "world/Map.h"

#include "BestTimeReporter.h"
#include "Headless.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int CreatureLights = 30;
constexpr int StaticLights = 100;
constexpr Position Player{500, 500, 7};
// Cells drawn a frame, two triangles each, in two layers (darkness and colour).
constexpr int Triangles = 70 * 46 * 2 * 2;

struct LitWorld {
    KWindow window;
    Map map;
    SDL_Renderer* renderer = nullptr;

    LitWorld() {
        window.SetInitialSize(1024, 768);
        if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(3))
            return;
        renderer = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine())->GetRenderer();
        map.window = &window;
        map.ownCreatureId = 1;
        std::mt19937 random(12);
        std::uniform_int_distribution<int> dx(-13, 13);
        std::uniform_int_distribution<int> dy(-7, 7);
        for (uint32_t id = 1; id <= CreatureLights; ++id) {
            auto creature = std::make_unique<Creature>();
            creature->SetId(id);
            creature->SetPosition(id == 1 ? Player
                                          : Position{Player.x + dx(random), Player.y + dy(random), Player.z});
            creature->lightReach = 3 + static_cast<int>(id % 8);
            map.AddCreature(std::move(creature));
        }
        std::uniform_int_distribution<int> column(0, 26);
        std::uniform_int_distribution<int> row(0, 14);
        std::uniform_int_distribution<int> level(2, 7);
        for (int i = 0; i < StaticLights; ++i)
            lights.push_back({column(random), row(random), level(random), Color(255, 180, 90, 255)});
        AmbientLight::GetInstance()->SetMap(&map);
        AmbientLight::GetInstance()->SetLevel(70);
    }
    ~LitWorld() { AmbientLight::GetInstance()->SetMap(nullptr); }

    std::vector<StaticLight> lights;
};

LitWorld& World() {
    static LitWorld* world = new LitWorld();
    return *world;
}

void AmbientLightFrame(benchmark::State& state) {
    LitWorld& world = World();
    if (!world.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    AmbientLight& light = *AmbientLight::GetInstance();
    for (auto _ : state) {
        light.SetSources(world.lights);
        light.Update();
        SDL_RenderFlush(world.renderer);
    }
}

// Keeps the triangles a grid is drawn as where an engine has no cheaper way.
class TriangleCatcher : public GraphicsEngine {
public:
    std::vector<SDL_Vertex> vertices;

    void FillTriangles(const ColouredVertex* from, int count) override {
        for (int i = 0; i < count; ++i)
            vertices.push_back({{from[i].x, from[i].y},
                                {Uint8(from[i].colour), Uint8(from[i].colour >> 8), Uint8(from[i].colour >> 16),
                                 Uint8(from[i].colour >> 24)},
                                {0, 0}});
    }
};

void OneGeometryCall(benchmark::State& state) {
    LitWorld& world = World();
    if (!world.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    // The very triangles of one frame of the light, caught from a window of their own, in one call.
    AmbientLight& light = *AmbientLight::GetInstance();
    KWindow catching;
    auto catcher = std::make_unique<TriangleCatcher>();
    std::vector<SDL_Vertex>& vertices = catcher->vertices;
    catching.SetGraphicsEngine(std::move(catcher));
    world.map.window = &catching;
    light.SetSources(world.lights);
    light.Update();
    world.map.window = &world.window;
    if (vertices.size() != static_cast<size_t>(Triangles) * 3) {
        state.SkipWithError(("the light drew " + std::to_string(vertices.size() / 3) + " triangles, not " +
                             std::to_string(Triangles))
                                .c_str());
        return;
    }
    SDL_SetRenderDrawBlendMode(world.renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderGeometry(world.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        SDL_RenderFlush(world.renderer);
    }
}

// Shuffled together (see RunBenchmarks); the best repetition of each side counts.
constexpr int Repetitions = 10;

BENCHMARK(AmbientLightFrame)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(OneGeometryCall)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

} // namespace

int main(int argc, char** argv) {
    UseSoftwareRendererWhenHeadless();
    return RunBenchmarks(argc, argv, {{"P12", "AmbientLightFrame", "OneGeometryCall"}},
                         BestTimeReporter::Measure::CpuTime, Order::Interleaved);
}
