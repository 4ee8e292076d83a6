// P8: one full game frame (the 27 by 15 view, 3 floors, 100 creatures with composed outfits, map
// animations, the ambient light with static and creature lights, a light area) as the client's
// main loop makes it, from the game screen's update to the present, through the game screen, the
// GUI and the SDL engine, against making the same SDL calls straight on the same renderer.
//
// The client is started whole (SDL's dummy driver and the software renderer under scripts/bench,
// the demo graphics file next to this program) and enters the game with a world built here. The
// SDL calls of one frame are written down once (see SdlCallLog.h) and replayed in the baseline;
// the run fails when the replay makes a different number of calls than were written down or draws
// other pixels, or the frame drew less than its creatures.
#include "app/Main.h"
#include "gamescreen/GameScreen.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>


namespace {

Main* client = nullptr;

void GameFrame(benchmark::State& state) {
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void ReplayedFrame(benchmark::State& state) {
    GameFrameWorld::MeasureReplayedFrame(state, *client);
}

BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(ReplayedFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-game-frame", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    GameFrameWorld::WarmUp(app);
    client = &app;
    int result = RunBenchmarks(argc, argv, {{"P8", "GameFrame", "ReplayedFrame"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
