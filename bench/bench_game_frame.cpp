// P8: one full frame of the world (27 by 15 view, 3 floors, 100 creatures with composed outfits,
// map animations, the ambient light with static and creature lights, a light area), from the walk
// update to the present through the world drawing and the SDL engine, against replaying the same
// SDL calls, recorded once, straight on the same renderer.
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/AmbientLight.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/OutfitLooks.h"
#include "world/Tile.h"

#include "BestTimeReporter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr Position Player{500, 500, 7};
constexpr int CreatureCount = 100;
// Demo art: grass, a roof, a tree, a torch, the sparkle effect and a coloured outfit look.
constexpr uint16_t Grass = 3100, Roof = 3121, Tree = 3104, Torch = 3113, Sparkle = 3122;
constexpr int Look = 4780;

// One SDL call as the engine made it, ready to be made again without the engine.
struct SdlCall {
    enum Kind { Copy, Geometry, Rect, Blend, Present } kind;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{}, dest{};
    SDL_Color colour{};
    double angle = 0;
    bool rotate = false;
    int blend = 0;
    std::vector<SDL_Vertex> vertices;
};

SDL_Color ToColour(uint32_t c) {
    return {static_cast<Uint8>(c), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 24)};
}

// The SDL engine with every call it makes to SDL also written down.
class RecordingSdlEngine : public GraphicsEngine {
public:
    explicit RecordingSdlEngine(std::unique_ptr<SDLGraphicsEngine> engine) : inner(std::move(engine)) {}

    bool Init() override { return inner->Init(); }
    bool Create() override { return inner->Create(); }
    void CreateTexture(Texture* texture, const Image* image, bool nearest) override {
        inner->CreateTexture(texture, image, nearest);
    }
    void SetColor(uint32_t color) override {
        colour = color;
        inner->SetColor(color);
    }
    void Clear(uint32_t color) override { inner->Clear(color); }
    bool BeginScene() override { return inner->BeginScene(); }
    void Present() override {
        Add({SdlCall::Present});
        inner->Present();
    }
    void FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) override {
        SdlCall call{SdlCall::Rect};
        call.colour = ToColour(color);
        call.dest = {int(x), int(y), int(w), int(h)};
        Add(std::move(call));
        inner->FillRect(color, x, y, w, h, angle, rotate);
    }
    void FillTriangles(const ColouredVertex* vertices, int count) override {
        SdlCall call{SdlCall::Geometry};
        for (int i = 0; i + 2 < count; i += 3)
            for (int k = 0; k < 3; ++k)
                call.vertices.push_back({{vertices[i + k].x, vertices[i + k].y}, ToColour(vertices[i + k].colour), {0, 0}});
        Add(std::move(call));
        inner->FillTriangles(vertices, count);
    }
    void DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH, float srcX1,
                     float srcY1, float srcX2, float srcY2, float angle, bool rotate) override {
        if (texture && texture->sdlTexture) {
            SdlCall call{SdlCall::Copy};
            call.texture = texture->sdlTexture;
            int top = texture->height - int(srcY2);
            call.source = {int(srcX1), top, int(srcX2) - int(srcX1), int(srcY2) - int(srcY1)};
            call.dest = {int(x), int(y), int(w), int(h)};
            call.colour = ToColour(colour);
            call.angle = angle;
            call.rotate = rotate;
            Add(std::move(call));
        }
        inner->DrawTexture(texture, x, y, w, h, texW, texH, srcX1, srcY1, srcX2, srcY2, angle, rotate);
    }
    void DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH, float srcX,
                            float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4) override {
        if (texture && texture->sdlTexture && texW != 0 && texH != 0) {
            SdlCall call{SdlCall::Geometry};
            call.texture = texture->sdlTexture;
            float l = srcX / texW, t = srcY / texH, r = (srcX + srcW) / texW, b = (srcY + srcH) / texH;
            SDL_Vertex tl{{x, y}, ToColour(c1), {l, t}}, tr{{x + w, y}, ToColour(c2), {r, t}};
            SDL_Vertex bl{{x, y + h}, ToColour(c3), {l, b}}, br{{x + w, y + h}, ToColour(c4), {r, b}};
            call.vertices = {tl, tr, bl, tr, br, bl};
            Add(std::move(call));
        }
        inner->DrawTextureColored(texture, x, y, w, h, texW, texH, srcX, srcY, srcW, srcH, c1, c2, c3, c4);
    }
    void SetBlendMode(int mode) override {
        SdlCall call{SdlCall::Blend};
        call.blend = mode;
        Add(std::move(call));
        inner->SetBlendMode(mode);
    }

    SDL_Renderer* Renderer() const { return inner->GetRenderer(); }
    bool recording = false;
    std::vector<SdlCall> calls;

private:
    void Add(SdlCall call) {
        if (recording)
            calls.push_back(std::move(call));
    }

    std::unique_ptr<SDLGraphicsEngine> inner;
    uint32_t colour = 0xffffffff;
};

void Replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls) {
    for (const SdlCall& call : calls) {
        switch (call.kind) {
        case SdlCall::Copy:
            SDL_SetTextureColorMod(call.texture, call.colour.r, call.colour.g, call.colour.b);
            SDL_SetTextureAlphaMod(call.texture, call.colour.a);
            if (call.rotate)
                SDL_RenderCopyEx(renderer, call.texture, &call.source, &call.dest, call.angle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer, call.texture, &call.source, &call.dest);
            break;
        case SdlCall::Geometry:
            SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                               nullptr, 0);
            break;
        case SdlCall::Rect:
            SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
            SDL_RenderFillRect(renderer, &call.dest);
            break;
        case SdlCall::Blend:
            SDL_SetRenderDrawBlendMode(renderer, call.blend == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            break;
        case SdlCall::Present:
            SDL_RenderPresent(renderer);
            break;
        }
    }
}

void AddType(uint16_t id, uint32_t flags, uint8_t kind, uint8_t phases) {
    auto type = std::make_unique<ItemType>(id);
    type->flags = flags;
    type->kind = kind;
    type->phases = phases;
    ItemTypes::GetInstance().Add(std::move(type), id);
}

struct World {
    KWindow window;
    Map map;
    Animation animations;
    RecordingSdlEngine* engine = nullptr;

    World() {
        window.SetInitialSize(1024, 768);
        window.CreateNativeWindow(false);
        auto sdl = std::make_unique<SDLGraphicsEngine>(window.GetNativeWindow(), 0);
        auto recording = std::make_unique<RecordingSdlEngine>(std::move(sdl));
        recording->Create();
        engine = recording.get();
        window.SetGraphicsEngine(std::move(recording));
        std::filesystem::path graphics = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "talvrin.gfx";
        window.GetSpriteStore()->Load(graphics.string());
        OutfitLooks::GetInstance()->SetWindow(&window);
        AddType(Grass, 0, GroundKind, 0);
        AddType(Roof, 0, GroundKind, 0);
        AddType(Tree, ItemFlag::Top, 0, 0);
        AddType(Torch, ItemFlag::GivesLight, 0, 0);
        AddType(Sparkle, ItemFlag::GivesLight, 0, 3);

        map.window = &window;
        map.animations = &animations;
        animations.SetMap(&map);
        map.ownCreatureId = 1;
        std::mt19937 random(8);
        std::uniform_int_distribution<int> dx(-13, 13);
        std::uniform_int_distribution<int> dy(-7, 7);
        Outfit outfit;
        outfit.look = Look;
        for (uint32_t id = 1; id <= CreatureCount; ++id) {
            auto creature = std::make_unique<Creature>();
            creature->SetId(id);
            creature->SetName("c" + std::to_string(id));
            Position p = id == 1 ? Player : Position{Player.x + dx(random), Player.y + dy(random), Player.z};
            creature->SetPosition(p);
            creature->SetOutfit(outfit);
            creature->lightReach = id % 10 == 0 ? 5 : 0;
            Creature* added = creature.get();
            map.AddCreature(std::move(creature));
            if (id == 1)
                map.GetLocalPlayer().SetCreature(added);
            map.GetOrCreateTile(p)->AddThing(added);
        }
        for (int x = Player.x - 14; x <= Player.x + 17; ++x) {
            for (int y = Player.y - 8; y <= Player.y + 11; ++y) {
                Put({x, y, 7}, Grass);
                if ((x * 7 + y * 3) % 11 == 0)
                    Put({x, y, 7}, (x + y) % 5 == 0 ? Torch : Tree);
                // Two floors above, away from the player's square, so that they are drawn.
                if (y < Player.y - 3 && x % 3 == 0)
                    Put({x, y, 6}, Roof);
                if (y < Player.y - 5 && x % 4 == 0)
                    Put({x, y, 5}, Roof);
            }
        }
        map.RefreshLightSources();
        for (int i = 0; i < 20; ++i)
            animations.Add(Player.x + dx(random), Player.y + dy(random), 7, Sparkle, 1 << 30, 0, 0, 0);
        AmbientLight::GetInstance()->SetMap(&map);
        AmbientLight::GetInstance()->SetLevel(60);
        LightMap::Instance()->SetMap(&map);
        LightMap::Instance()->SetSources({{Player.x + 3, Player.y, 2, 0.5f}});
    }

    void Put(Position p, uint16_t id) {
        auto item = std::make_unique<Thing>();
        item->SetId(id);
        map.GetOrCreateTile(p)->AddThing(std::move(item));
    }

    void Frame() {
        map.UpdateWalks(60.0f);
        map.DrawFloors();
        AmbientLight::GetInstance()->Update();
        LightMap::Instance()->Compute();
        engine->Present();
    }
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

void GameFrame(benchmark::State& state) {
    World& world = TheWorld();
    world.Frame();
    for (auto _ : state)
        world.Frame();
}

void ReplayedFrame(benchmark::State& state) {
    World& world = TheWorld();
    world.engine->calls.clear();
    world.engine->recording = true;
    world.Frame();
    world.engine->recording = false;
    for (auto _ : state)
        Replay(world.engine->Renderer(), world.engine->calls);
}

BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ReplayedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, {{"P8", "GameFrame", "ReplayedFrame"}});
}
