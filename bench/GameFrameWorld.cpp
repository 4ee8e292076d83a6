#include "GameFrameWorld.h"

#include "app/Main.h"
#include "engine/Clock.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "gamescreen/GameScreen.h"
#include "protocol/NetMessage.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/Protocol.h"
#include "protocol/TcpSocket.h"
#include "world/AmbientLight.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/Tile.h"

#include "SdlCallLog.h"

#include <SDL.h>
#include <cstdio>
#include <sys/socket.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace GameFrameWorld {

namespace {

// Demo art: grass, a roof, a tree, a torch, the sparkle effect and a coloured outfit look.
constexpr uint16_t Grass = 3100, Roof = 3121, Tree = 3104, Torch = 3113, Sparkle = 3122;
constexpr int Look = 4780;
constexpr int SparkleCount = 20;
constexpr int AmbientLevel = 60;

void AddType(uint16_t id, uint32_t flags, uint8_t kind, uint8_t phases) {
    auto type = std::make_unique<ItemType>(id);
    type->flags = flags;
    type->kind = kind;
    type->phases = phases;
    ItemTypes::GetInstance().Add(std::move(type), id);
}

void Put(Map& map, Position p, uint16_t id) {
    auto item = std::make_unique<Thing>();
    item->SetId(id);
    map.GetOrCreateTile(p)->AddThing(std::move(item));
}

// Grass with trees and torches on the player's floor, two roofed floors above it away from the
// player's square (so that they are drawn), creatures around the player, every tenth one lit, and
// sparkles that last the whole run.
} // namespace

void Build(GameScreen& screen, uint32_t creatures) {
    AddType(Grass, 0, GroundKind, 0);
    AddType(Roof, 0, GroundKind, 0);
    AddType(Tree, ItemFlag::Top, 0, 0);
    AddType(Torch, ItemFlag::GivesLight, 0, 0);
    AddType(Sparkle, ItemFlag::GivesLight, 0, 3);
    Map& map = *screen.map;
    map.ownCreatureId = 1;
    std::mt19937 random(8);
    std::uniform_int_distribution<int> dx(-13, 13);
    std::uniform_int_distribution<int> dy(-7, 7);
    Outfit outfit;
    outfit.look = Look;
    for (uint32_t id = 1; id <= creatures; ++id) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        std::string name = "c";
        creature->SetName(name.append(std::to_string(id)));
        Position p = id == 1 ? Player : Position{Player.x + dx(random), Player.y + dy(random), Player.z};
        creature->SetPosition(p);
        creature->SetOutfit(outfit);
        creature->lightReach = id % 10 == 0 ? 5 : 0;
        Creature* added = creature.get();
        map.AddCreature(std::move(creature));
        map.GetOrCreateTile(p)->AddThing(added);
    }
    for (int x = Player.x - 14; x <= Player.x + 17; ++x) {
        for (int y = Player.y - 8; y <= Player.y + 11; ++y) {
            Put(map, {x, y, 7}, Grass);
            if ((x * 7 + y * 3) % 11 == 0)
                Put(map, {x, y, 7}, (x + y) % 5 == 0 ? Torch : Tree);
            if (y < Player.y - 3 && x % 3 == 0)
                Put(map, {x, y, 6}, Roof);
            if (y < Player.y - 5 && x % 4 == 0)
                Put(map, {x, y, 5}, Roof);
        }
    }
    map.RefreshLightSources();
    for (int i = 0; i < SparkleCount; ++i)
        screen.animations->Add(Player.x + dx(random), Player.y + dy(random), 7, Sparkle, 1 << 30, 0, 0, 0);
    AmbientLight::GetInstance()->SetLevel(AmbientLevel);
    LightMap::Instance()->SetSources({{Player.x + 3, Player.y, 2, 0.5f}});
    // Past the fade-in, which would only cover the view in black.
    screen.fadeInStart = static_cast<uint32_t>(KWindow::GetTicks()) - 1000;
}

GameScreen* EnterGame(Main& app) {
    Clock::Start();
    if (!app.Init()) {
        std::fprintf(stderr, "the client did not start\n");
        return nullptr;
    }
    app.EnterGame(1);
    GameScreen* screen = app.GetGameScreen();
    if (!screen) {
        std::fprintf(stderr, "the client did not enter the game\n");
        return nullptr;
    }
    return screen;
}

GameScreen* EnterWorld(Main& app) {
    GameScreen* screen = EnterGame(app);
    if (screen)
        Build(*screen);
    return screen;
}

void WarmUp(Main& app) {
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        app.UpdateAndDraw();
}

void Deliver(Main& client, const std::vector<uint8_t>& frame) {
    NetMessage message;
    message.SetData(frame.data(), static_cast<int>(frame.size()));
    client.GetProtocol()->ParsePacket(&message);
}

void ReportRenderer(Main& client) {
    SDL_RendererInfo info{};
    if (auto* engine = dynamic_cast<SDLGraphicsEngine*>(client.GetWindow()->GetGraphicsEngine()))
        SDL_GetRendererInfo(engine->GetRenderer(), &info);
    std::fprintf(stderr, "renderer: %s\n", info.name ? info.name : "none");
}

int ConnectToServerEnd(Main& client) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    client.GetProtocol()->GetConnection().Adopt(std::make_unique<TcpSocket>(ends[0]));
    return ends[1];
}

namespace {

// The window's pixels as the last present left them; none for a null renderer.
std::vector<uint32_t> Pixels(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

// Frames written down until one replays.
constexpr int RecordAttempts = 5;

// Why the frame written down does not stand for a frame: empty when it replays to its pixels.
std::string ReplayFailure(SdlCallLog& log, size_t recorded, size_t leastPictures) {
    size_t drawn = log.Count(SdlCall::Copy) + log.Count(SdlCall::CopyRotated) + log.Count(SdlCall::Geometry);
    if (drawn < leastPictures)
        return "the frame drew " + std::to_string(drawn) + " pictures, fewer than " + std::to_string(leastPictures);
    SDL_Renderer* renderer = log.Calls().back().renderer;
    std::vector<uint32_t> framePixels = Pixels(renderer);
    size_t replayed = log.Replay();
    if (replayed != recorded)
        return "the replay made " + std::to_string(replayed) + " of the " + std::to_string(recorded) +
               " calls written down";
    if (Pixels(renderer) != framePixels)
        return "the replay drew another picture than the frame";
    return {};
}

} // namespace

void MeasureGameFrame(benchmark::State& state, Main& client) {
    SdlCallLog& log = SdlCallLog::Instance();
    uint64_t before = log.Made();
    for (auto _ : state)
        client.UpdateAndDraw();
    state.counters["sdl_calls"] =
        static_cast<double>(log.Made() - before) / static_cast<double>(state.iterations());
}

void MeasureReplayedFrame(benchmark::State& state, Main& client, size_t leastPictures) {
    SdlCallLog& log = SdlCallLog::Instance();
    // A frame that made a texture (a text's picture, made the second time a translucent text is
    // asked for) replays without it: the next frame, which finds the picture, is written down.
    std::string failure;
    size_t recorded = 0;
    for (int attempt = 0; attempt < RecordAttempts; ++attempt) {
        log.Start();
        client.UpdateAndDraw();
        log.Stop();
        recorded = log.Calls().size();
        failure = ReplayFailure(log, recorded, leastPictures);
        if (failure.empty())
            break;
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state)
        log.Replay();
    state.counters["sdl_calls"] = static_cast<double>(recorded);
}

} // namespace GameFrameWorld
