// P12: the ambient light with 30 creature lights and 100 static lights, Update plus Rebuild, against
// drawing the same number of triangles in one geometry call on the same renderer.
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "world/AmbientLight.h"
#include "world/Creature.h"
#include "world/Map.h"

#include "BestTimeReporter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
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
        window.CreateNativeWindow(false);
        window.CreateGraphicsEngine(3);
        renderer = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine())->GetRenderer();
        map.window = &window;
        map.ownCreatureId = 1;
        std::mt19937 random(12);
        std::uniform_int_distribution<int> dx(-13, 13);
        std::uniform_int_distribution<int> dy(-7, 7);
        for (uint32_t id = 1; id <= CreatureLights; ++id) {
            auto creature = std::make_unique<Creature>();
            creature->SetId(id);
            creature->SetPosition(id == 1 ? Player : Position{Player.x + dx(random), Player.y + dy(random), Player.z});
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
    AmbientLight& light = *AmbientLight::GetInstance();
    for (auto _ : state) {
        light.SetSources(world.lights);
        light.Update();
        SDL_RenderFlush(world.renderer);
    }
}

void OneGeometryCall(benchmark::State& state) {
    LitWorld& world = World();
    // The same screen area the light covers, in 16-pixel cells with varying alpha.
    std::vector<SDL_Vertex> vertices;
    for (int x = -8; vertices.size() < static_cast<size_t>(Triangles) * 3; x = x < 61 ? x + 1 : -8) {
        for (int y = -8; y <= 37 && vertices.size() < static_cast<size_t>(Triangles) * 3; ++y) {
            float left = 16.0f * x, top = 16.0f * y;
            SDL_Color colour{0, 0, 0, static_cast<Uint8>((x * 7 + y * 13) & 0xff)};
            for (auto [cx, cy] : {std::pair{0, 0}, {16, 16}, {0, 16}, {0, 0}, {16, 0}, {16, 16}})
                vertices.push_back({{left + cx, top + cy}, colour, {0, 0}});
        }
    }
    SDL_SetRenderDrawBlendMode(world.renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderGeometry(world.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderFlush(world.renderer);
    }
}

BENCHMARK(AmbientLightFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(OneGeometryCall)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, {{"P12", "AmbientLightFrame", "OneGeometryCall"}});
}
