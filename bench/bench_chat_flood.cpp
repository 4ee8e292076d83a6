// P23: a game frame while a server floods the chat, against the quiet frame of the same world, on
// SDL's OpenGL renderer (Mesa's llvmpipe on a machine without a GPU, which most players get) and on
// its software renderer. Without a display the program starts an Xvfb of its own; the
// software side runs first, in a process of its own, since a window keeps the renderer it began
// with.
//
// The world is the game frame benchmarks' (the 27 by 15 view, 3 floors, creatures, map animations
// and the light). The flood comes as a server sends it, through `Protocol::ParsePacket`: every
// frame brings six messages in turn from a round of talk lines as long as a message holds, in
// "Main" from a creature in view and in "NPC", each line a run of colour codes, line breaks and
// keyword marks around short words; a creature in view whose name is 60,000 bytes of colour codes;
// and a 30,000-byte animated text over the own square.
//
//   P23gl: the flood frame's time on the wall clock over the quiet frame's, on the OpenGL renderer
//          (goal <= 1.6: a game that draws 50 frames a second quiet keeps 30 or more).
//   P23sw: the same on the software renderer (goal <= 1.6).
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "platform/FrameHeap.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "world/CreatureFlags.h"

#include "BestTimeReporter.h"
#include "ChildProcess.h"
#include "GameFrameWorld.h"
#include "Headless.h"
#include "SdlCallLog.h"
#include "ServerBytes.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ServerBytes::Bytes;
using ServerBytes::PutString;
using ServerBytes::PutU16;
using ServerBytes::PutU32;

// What one frame's read of the socket brings at most: its 400,000 bytes hold six full messages.
constexpr int MessagesPerFrame = 6;
constexpr int TalkLines = 6;
// The text of one line: as long as a message holds with its opcode, names and type.
constexpr size_t TextLength = 65'000;
constexpr size_t CreatureNameLength = 60'000;
constexpr size_t AnimatedTextLength = 30'000;
constexpr uint8_t Talk = 1;
constexpr uint32_t LongNamedCreature = 0x40000000;
constexpr int ComposedLook = 4780;
constexpr uint8_t WhiteText = 2;
// A creature of the game frame world, so that its lines in "Main" are also spoken on the map.
const std::string Speaker = "c2";
const std::string Merchant = "Trader";

// Colour codes in many colours, words in keyword marks, line breaks, and the codes that return
// to the starting or the previous colour.
std::string FloodText(int seed, size_t length = TextLength) {
    std::string text;
    for (int i = seed; text.size() < length; ++i) {
        text += '\x01';
        text += static_cast<char>(i * 37);
        text += static_cast<char>(i * 91 + 40);
        text += static_cast<char>(255 - i * 13);
        text += '\xff';
        text += i % 3 == 0 ? "\x03offer\x04" : "gold";
        text += i % 4 == 0 ? '\n' : ' ';
        if (i % 5 == 0)
            text += i % 2 ? '\x02' : '\x05';
    }
    text.resize(length);
    return text;
}

// Nothing but colour codes, each in a colour of its own.
std::string ColourCodes(size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i) {
        text += '\x01';
        text += static_cast<char>(i * 37);
        text += static_cast<char>(i * 91 + 40);
        text += static_cast<char>(255 - i * 13);
        text += '\xff';
    }
    text.resize(length);
    return text;
}

Bytes ChatLine(const std::string& sender, const std::string& channel, const std::string& text) {
    Bytes line;
    line.push_back(static_cast<uint8_t>(ServerOpcode::ChannelMessage));
    PutString(line, sender);
    PutString(line, channel);
    line.push_back(Talk);
    PutString(line, text);
    return line;
}

// u8 opcode; u16 x, y; u8 floor; u32 flags, id; string name; u32 health, maximum health; u8
// direction; u16 speed; u8 light reach; the outfit: u16 look, second, third; u8 colours and
// variant; u8 layer mask.
Bytes CreatureRecord(const std::string& name) {
    Bytes record;
    record.push_back(static_cast<uint8_t>(ServerOpcode::Creature));
    PutU16(record, static_cast<uint16_t>(GameFrameWorld::Player.x + 2));
    PutU16(record, static_cast<uint16_t>(GameFrameWorld::Player.y + 1));
    record.push_back(static_cast<uint8_t>(GameFrameWorld::Player.z));
    PutU32(record, CreatureFlag::Monster);
    PutU32(record, LongNamedCreature);
    PutString(record, name);
    PutU32(record, 70);
    PutU32(record, 100);
    record.push_back(2);
    PutU16(record, 220);
    record.push_back(0);
    PutU16(record, ComposedLook);
    PutU16(record, 0);
    PutU16(record, 0);
    for (uint8_t value : {20, 23, 7, 20, 12, 127, 0})
        record.push_back(value);
    return record;
}

// u8 opcode; u16 x, y; string text; u8 kind.
Bytes AnimatedText(const std::string& text) {
    Bytes message;
    message.push_back(static_cast<uint8_t>(ServerOpcode::AnimatedText));
    PutU16(message, static_cast<uint16_t>(GameFrameWorld::Player.x));
    PutU16(message, static_cast<uint16_t>(GameFrameWorld::Player.y));
    PutString(message, text);
    message.push_back(WhiteText);
    return message;
}

Main* client = nullptr;
std::vector<Bytes>* flood = nullptr;

// What one more frame asks of the renderer, as the benchmark's counters: its calls, the pictures
// it draws and the textures it makes or destroys.
void CountRendererWork(benchmark::State& state, const std::function<void()>& frame) {
    SdlCallLog& log = SdlCallLog::Instance();
    log.Start();
    frame();
    log.Stop();
    state.counters["sdl_calls"] = static_cast<double>(log.Calls().size());
    state.counters["pictures"] =
        static_cast<double>(log.Count(SdlCall::Copy) + log.Count(SdlCall::CopyRotated) + log.Count(SdlCall::Geometry));
    state.counters["textures_made_or_destroyed"] = static_cast<double>(log.Count(SdlCall::TextureLife));
}

void QuietFrame(benchmark::State& state) {
    auto frame = [] { client->UpdateAndDraw(); };
    for (auto _ : state)
        frame();
    CountRendererWork(state, frame);
}

void FloodFrame(benchmark::State& state) {
    size_t next = 0;
    auto frame = [&next] {
        for (int i = 0; i < MessagesPerFrame; ++i)
            GameFrameWorld::Deliver(*client, (*flood)[next++ % flood->size()]);
        client->UpdateAndDraw();
    };
    for (auto _ : state)
        frame();
    CountRendererWork(state, frame);
}

BENCHMARK(QuietFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions)->UseRealTime();
BENCHMARK(FloodFrame)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions)->UseRealTime();

// The client on the renderer this process gets, its benchmarks, and the goal's ratio line.
int Measure(int argc, char** argv, const char* goal) {
    BenchConfiguration configuration("talvrin-bench-chat-flood", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    GameFrameWorld::WarmUp(app);
    GameFrameWorld::ReportRenderer(app);
    const int serverEnd = GameFrameWorld::ConnectToServerEnd(app);
    if (serverEnd < 0)
        return 1;
    std::vector<Bytes> messages;
    for (int i = 0; i < TalkLines; ++i)
        messages.push_back(i % 2 ? ChatLine(Merchant, "NPC", FloodText(i)) : ChatLine(Speaker, "Main", FloodText(i)));
    messages.push_back(CreatureRecord(ColourCodes(CreatureNameLength)));
    messages.push_back(AnimatedText(FloodText(0, AnimatedTextLength)));
    client = &app;
    flood = &messages;
    int result = RunBenchmarks(argc, argv, {{goal, "FloodFrame", "QuietFrame"}});
    app.GetProtocol()->GetConnection().Disconnect();
    close(serverEnd);
    app.Shutdown();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    VirtualDisplay::RunBenchmarksOnOneWhenHeadless();
    // As the client keeps its heap: the driver's scene memory is not faulted in anew every frame.
    KeepFreedHeapForFrames();
    std::fflush(stdout);
    const pid_t parent = getpid();
    const pid_t software = fork();
    if (software == 0) {
        ChildProcess::EndWithParent(parent);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::exit(Measure(argc, argv, "P23sw"));
    }
    int status = 0;
    if (software < 0 || waitpid(software, &status, 0) != software || !WIFEXITED(status))
        return 1;
    const int result = Measure(argc, argv, "P23gl");
    return result != 0 ? result : WEXITSTATUS(status);
}
