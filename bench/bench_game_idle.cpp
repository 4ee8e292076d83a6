// P19: one idle game-screen frame on SDL's software renderer, against the bare SDL loop of P6
// (clear, one window-sized copy, present) on the same window and renderer.
//
// The client is started whole at 1000 by 700 (the software renderer under scripts/bench, the demo
// graphics file next to this program) and enters the development server's demo world over
// loopback, as a player does after choosing a character: names, health bars, the roaming
// animals, the world's chatter, and night, which the server is told to hold. After a few
// seconds of play (chat lines have come), one frame is one pass of the main loop without the
// frame limit: events, the connection, the update and the drawing.
//
//   P19:    the frame's CPU time over the bare loop's (goal <= 12).
//   P19fps: the frames a second the frame's CPU time alone allows (goal >= 120).
#include "app/Main.h"
#include "engine/Clock.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "gamescreen/GameScreen.h"
#include "protocol/Protocol.h"
#include "world/AmbientLight.h"
#include "world/Map.h"

#include "BestTimeReporter.h"
#include "DevServerProcess.h"
#include "Headless.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int NightLevel = 70;
// Play before measuring: the chatter's lines come once a second.
constexpr auto PlayBeforeMeasuring = std::chrono::seconds(6);
constexpr auto EnterLimit = std::chrono::seconds(60);
constexpr int Repetitions = 10;

Main* client = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* windowPicture = nullptr;

void MainLoopPass(Main& app) {
    app.GetWindow()->ProcessEvents();
    app.PollConnection();
    app.UpdateAndDraw();
}

// Runs main-loop passes until the test holds; false when it does not within the limit.
bool PlayUntil(Main& app, const std::function<bool()>& test) {
    auto deadline = std::chrono::steady_clock::now() + EnterLimit;
    while (!test()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MainLoopPass(app);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void IdleGameFrame(benchmark::State& state) {
    for (auto _ : state)
        MainLoopPass(*client);
}

void BareFrame(benchmark::State& state) {
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, windowPicture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
}

BENCHMARK(IdleGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

// An opaque window-sized picture, as the bare loop of P6 copies.
SDL_Texture* MakeWindowPicture(int w, int h) {
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!picture)
        return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000 | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    DevServerProcess server;
    if (!server.Ready()) {
        std::fprintf(stderr, "%s\n", server.Error().c_str());
        return 1;
    }
    const std::string world = R"({"open": true, "light": )" + std::to_string(NightLevel) + "}";
    if (!server.Control("game/world", world).Answered() ||
        !server.Control("game/ticket", R"({"ticket": "bench-idle", "character": "Aldric"})").Answered()) {
        std::fprintf(stderr, "the development server did not set up the demo world\n");
        return 1;
    }
    BenchConfiguration configuration("talvrin-bench-game-idle", "fpslimit=0\nwindowwidth=1000\nwindowheight=700\n");
    Main app;
    Clock::Start();
    if (!app.Init()) {
        std::fprintf(stderr, "the client did not start\n");
        return 1;
    }
    Protocol& protocol = *app.GetProtocol();
    protocol.SetLoginTicket("bench-idle");
    protocol.SetCharacterName("Aldric");
    protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
    bool entered = PlayUntil(app, [&] {
        GameScreen* screen = app.GetGameScreen();
        return screen && screen->map->GetLocalPlayer().GetCreature() &&
               AmbientLight::GetInstance()->GetLevel() == NightLevel;
    });
    if (!entered) {
        std::fprintf(stderr, "the client did not enter the demo world at night\n");
        return 1;
    }
    auto played = std::chrono::steady_clock::now() + PlayBeforeMeasuring;
    PlayUntil(app, [&] { return std::chrono::steady_clock::now() > played; });
    renderer = static_cast<SDLGraphicsEngine*>(app.GetWindow()->GetGraphicsEngine())->GetRenderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    windowPicture = MakeWindowPicture(w, h);
    if (!windowPicture || w != 1000 || h != 700) {
        std::fprintf(stderr, "the window is %d by %d, not 1000 by 700\n", w, h);
        return 1;
    }
    client = &app;
    int result = RunBenchmarks(argc, argv, {{"P19", "IdleGameFrame", "BareFrame"}}, BestTimeReporter::Measure::CpuTime,
                               Order::Interleaved, {{"P19fps", "IdleGameFrame"}});
    SDL_DestroyTexture(windowPicture);
    app.Shutdown();
    return result;
}
