// P22: a game frame on SDL's default renderer while a crowd arrives and walks, against the idle frame
// of the same world, both on the same renderer. With a display SDL's default is its OpenGL renderer
// (Mesa's llvmpipe on a machine without a GPU), which most players get: without one the program
// starts an Xvfb of its own, so that it measures that renderer and not the software one.
//
// The world is the game frame benchmarks' (the 27 by 15 view, 3 floors, map animations and the
// light) with only the own creature in it. The crowd comes as a server sends it, through
// `Protocol::ParsePacket`: creatures of two outfits of a composed look fill the creature index to
// its bound, and in every crowd frame some of them leave, as many new ones arrive, and a share of
// them take a step, so that each steps about ten times a second at 60 frames a second.
//
//   P22: the crowd frame's time on the wall clock over the idle frame's (goal <= 3). The wall clock,
//        since Mesa draws on threads of its own.
//   P22arrival: the frame in which a whole crowd arrives at once, every creature with a name not
//        seen before, over the idle frame (goal <= 4). A server's burst of new creatures shows as
//        the longest frame of the burst: the creatures after the first crowd find the index full
//        and are dropped, and the frames after it are crowd frames.
//
// Each benchmark also counts what one of its frames asks of the renderer beyond drawing: textures
// made or destroyed, pixels uploaded, render targets switched.
#include "app/Main.h"
#include "engine/KWindow.h"
#include "platform/FrameHeap.h"
#include "gamescreen/GameScreen.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "world/Map.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"
#include "SdlCallLog.h"
#include "ServerBytes.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ServerBytes::Bytes;
using ServerBytes::PutU16;
using ServerBytes::PutU32;

constexpr int ComposedLook = 4780;
constexpr uint32_t FirstCrowdId = 0x30000000;
// The index's bound less the own creature.
constexpr int CrowdSize = static_cast<int>(Map::MaxCreatures) - 1;
constexpr int ArrivalsPerFrame = 8;
constexpr int StepsPerFrame = CrowdSize / 6;
constexpr uint8_t MonsterFlag = 0x80;
constexpr uint8_t East = 4;
constexpr uint8_t West = 2;
// The view's squares around the own creature (GameFrameWorld::Player).
constexpr int ViewLeft = -13, ViewTop = -7, ViewWidth = 27, ViewHeight = 15;

// u8 opcode; u16 x, y; u8 floor; u32 flags, id; string name; u32 health, maximum health; u8
// direction; u16 speed; u8 light reach; the outfit: u16 look, second, third; u8 colour 1, colour 2,
// variant, colours 3 to 5; u8 layer mask.
void PutArrival(Bytes& out, uint32_t id, const std::string& name) {
    const int square = static_cast<int>(id - FirstCrowdId) * 7;
    out.push_back(static_cast<uint8_t>(ServerOpcode::Creature));
    PutU16(out, static_cast<uint16_t>(GameFrameWorld::Player.x + ViewLeft + square % ViewWidth));
    PutU16(out, static_cast<uint16_t>(GameFrameWorld::Player.y + ViewTop + square / ViewWidth % ViewHeight));
    out.push_back(static_cast<uint8_t>(GameFrameWorld::Player.z));
    PutU32(out, MonsterFlag);
    PutU32(out, id);
    PutU16(out, static_cast<uint16_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, 40 + id % 60);
    PutU32(out, 100);
    out.push_back(West);
    PutU16(out, 220);
    out.push_back(0);
    PutU16(out, ComposedLook);
    PutU16(out, 0);
    PutU16(out, 0);
    // Two outfits: the crowd wears one of two colourings.
    const uint8_t colouring = id % 2 ? 20 : 90;
    for (uint8_t colour :
         {colouring, uint8_t(colouring + 3), uint8_t(7), colouring, uint8_t(12), uint8_t(127)})
        out.push_back(colour);
    out.push_back(0);
}

void PutRemoval(Bytes& out, uint32_t id) {
    out.push_back(static_cast<uint8_t>(ServerOpcode::RemoveCreature));
    PutU32(out, id);
}

void PutStep(Bytes& out, uint32_t id, uint8_t direction) {
    out.push_back(static_cast<uint8_t>(ServerOpcode::CreatureStep));
    PutU32(out, id);
    out.push_back(direction);
}

// The crowd as the server keeps it: who is in view, oldest first, and whose turn it is to step.
class Crowd {
public:
    bool HasArrived() const { return !inView.empty(); }
    // The frame that brings the whole crowd into view.
    Bytes Arrive() {
        Bytes frame;
        while (static_cast<int>(inView.size()) < CrowdSize)
            ArriveOne(frame);
        return frame;
    }

    // Everybody in view leaves, and a whole crowd of names never seen before arrives.
    Bytes Replace() {
        Bytes frame;
        for (uint32_t id : inView)
            PutRemoval(frame, id);
        inView.clear();
        while (static_cast<int>(inView.size()) < CrowdSize) {
            PutArrival(frame, nextId, "Newcomer " + std::to_string(nextId - FirstCrowdId));
            inView.push_back(nextId++);
        }
        return frame;
    }

    // One frame's messages: the oldest leave, as many arrive, and the next share steps.
    Bytes Next() {
        Bytes frame;
        for (int i = 0; i < ArrivalsPerFrame; ++i) {
            PutRemoval(frame, inView.front());
            inView.pop_front();
            ArriveOne(frame);
        }
        for (int i = 0; i < StepsPerFrame; ++i) {
            stepper = (stepper + 1) % inView.size();
            const uint32_t id = inView[stepper];
            // To and fro, so that nobody walks out of view.
            PutStep(frame, id, (id + stepRound) % 2 ? East : West);
        }
        if (stepper + StepsPerFrame >= inView.size())
            ++stepRound;
        return frame;
    }

private:
    void ArriveOne(Bytes& frame) {
        PutArrival(frame, nextId, "Walker " + std::to_string(nextId % 1000));
        inView.push_back(nextId++);
    }

    std::deque<uint32_t> inView;
    uint32_t nextId = FirstCrowdId;
    size_t stepper = 0;
    uint32_t stepRound = 0;
};

Main* client = nullptr;
Crowd* crowd = nullptr;

// What one more frame asks of the renderer beyond drawing, as the benchmark's counters.
void CountRendererWork(benchmark::State& state, const std::function<void()>& frame) {
    SdlCallLog& log = SdlCallLog::Instance();
    log.Start();
    frame();
    log.Stop();
    state.counters["textures_made_or_destroyed"] = static_cast<double>(log.Count(SdlCall::TextureLife));
    state.counters["uploads"] = static_cast<double>(log.Count(SdlCall::Upload));
    state.counters["target_switches"] = static_cast<double>(log.Count(SdlCall::Target));
    state.counters["sdl_calls"] = static_cast<double>(log.Calls().size());
}

void IdleFrame(benchmark::State& state) {
    for (auto _ : state)
        client->UpdateAndDraw();
    CountRendererWork(state, [] { client->UpdateAndDraw(); });
}

// Frames of the crowd's messages, each delivered and drawn; the crowd must fill the index.
void MeasureCrowdFrames(benchmark::State& state, Bytes (Crowd::*messages)()) {
    auto frame = [messages] {
        GameFrameWorld::Deliver(*client, (crowd->*messages)());
        client->UpdateAndDraw();
    };
    for (auto _ : state)
        frame();
    if (client->GetGameScreen()->map->GetCreatureCount() < Map::MaxCreatures) {
        state.SkipWithError("the crowd did not fill the creature index");
        return;
    }
    CountRendererWork(state, frame);
}

void CrowdFrame(benchmark::State& state) {
    if (!crowd->HasArrived()) {
        GameFrameWorld::Deliver(*client, crowd->Arrive());
        GameFrameWorld::WarmUp(*client);
    }
    MeasureCrowdFrames(state, &Crowd::Next);
}

void CrowdArrivalFrame(benchmark::State& state) {
    MeasureCrowdFrames(state, &Crowd::Replace);
}

// Grouped, idle first: the crowd comes with the first crowd frame and stays, and each arrival
// leaves a crowd behind.
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions)->UseRealTime();
BENCHMARK(CrowdFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions)->UseRealTime();
BENCHMARK(CrowdArrivalFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(GameFrameWorld::Repetitions)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    VirtualDisplay::RunBenchmarksOnOneWhenHeadless();
    // As the client keeps its heap: the driver's scene memory is not faulted in anew every frame.
    KeepFreedHeapForFrames();
    BenchConfiguration configuration("talvrin-bench-crowd", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterGame(app);
    if (!screen)
        return 1;
    GameFrameWorld::Build(*screen, 1);
    GameFrameWorld::WarmUp(app);
    GameFrameWorld::ReportRenderer(app);
    const int serverEnd = GameFrameWorld::ConnectToServerEnd(app);
    if (serverEnd < 0)
        return 1;
    Crowd people;
    client = &app;
    crowd = &people;
    int result = RunBenchmarks(argc, argv,
                               {{"P22", "CrowdFrame", "IdleFrame"}, {"P22arrival", "CrowdArrivalFrame", "IdleFrame"}});
    app.GetProtocol()->GetConnection().Disconnect();
    close(serverEnd);
    app.Shutdown();
    return result;
}
