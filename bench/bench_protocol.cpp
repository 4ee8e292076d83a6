// P14: a recorded stream of 100,000 mixed valid server messages (every opcode but the two that end
// the session, in the shares a busy server sends them: mostly creature steps, chat, effects and
// figures) through `Protocol::ParsePacket` and the handlers, in game with the client's game screen,
// against reading the same bytes field by field with `NetMessage` alone: every number through its
// own getter, every string into one kept string, a compressed block at once, by a straight-line
// reader of each message written at build time.
//
// The messages are the golden session's first message of each opcode (the protocol fuzzer's
// seeds); the stream packs them into frames of at most FrameBytes, as a server sends them. The run
// fails when the stream ends the session.
#include "app/Main.h"
#include "engine/Clock.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/NetMessage.h"
#include "protocol/Protocol.h"
#include "protocol/TcpSocket.h"

#include "BestTimeReporter.h"
#include "Headless.h"
#include "ProtocolMessageKinds.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int StreamMessages = 100'000;
constexpr size_t FrameBytes = 1400;
// Shares of a busy server beside the one of every other opcode: creatures walking, appearing and
// turning, chat, animated texts and effects, the player's figures, squares changing, the probe.
const std::map<int, int> BusyShares = {{8, 40}, {6, 6}, {7, 4}, {4, 12}, {16, 10}, {17, 10}, {21, 4},
                                       {20, 8}, {44, 6}, {59, 6}, {18, 3}, {26, 3}, {15, 3}, {25, 2}};

// The frames of the stream and, per frame, the kind of each of its messages.
struct Stream {
    std::vector<Bytes> frames;
    std::vector<std::vector<const ProtocolMessageKind*>> messages;
};

Stream RecordStream() {
    const std::vector<ProtocolMessageKind>& kinds = ProtocolMessageKinds();
    std::vector<int> shares;
    for (const ProtocolMessageKind& kind : kinds) {
        auto busy = BusyShares.find(kind.opcode);
        shares.push_back(busy != BusyShares.end() ? busy->second : 1);
    }
    Stream stream;
    std::mt19937 random(14);
    std::discrete_distribution<size_t> pick(shares.begin(), shares.end());
    for (int i = 0; i < StreamMessages; ++i) {
        const ProtocolMessageKind& kind = kinds[pick(random)];
        if (stream.frames.empty() || stream.frames.back().size() + kind.bytes.size() > FrameBytes) {
            stream.frames.emplace_back();
            stream.messages.emplace_back();
        }
        stream.frames.back().insert(stream.frames.back().end(), kind.bytes.begin(), kind.bytes.end());
        stream.messages.back().push_back(&kind);
    }
    return stream;
}

Main* client = nullptr;
Stream* recorded = nullptr;

// One pass of the whole stream through the client's protocol.
void ParseStream(Protocol& protocol, const Stream& stream) {
    NetMessage message;
    for (const Bytes& frame : stream.frames) {
        message.SetData(frame.data(), static_cast<int>(frame.size()));
        protocol.ParsePacket(&message);
    }
}

void ParsedByTheClient(benchmark::State& state) {
    Protocol& protocol = *client->GetProtocol();
    for (auto _ : state) {
        ParseStream(protocol, *recorded);
        if (protocol.GetConnection().GetState() != ConnectionState::Connected) {
            state.SkipWithError("the stream ended the session");
            return;
        }
    }
}

void ReadFieldByField(benchmark::State& state) {
    NetMessage message;
    ReadRoom room;
    for (auto _ : state) {
        uint64_t sum = 0;
        for (size_t f = 0; f < recorded->frames.size(); ++f) {
            const Bytes& frame = recorded->frames[f];
            message.SetData(frame.data(), static_cast<int>(frame.size()));
            for (const ProtocolMessageKind* kind : recorded->messages[f])
                sum += kind->read(message, room);
        }
        benchmark::DoNotOptimize(sum);
    }
}

constexpr int Repetitions = 5;

// Both sides alike, as the mean of as many passes as fill a repetition: a repetition of one pass
// would pay alone for the caches the other side's repetition left, which the baseline spreads over
// hundreds of passes.
BENCHMARK(ParsedByTheClient)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(ReadFieldByField)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-protocol", "fpslimit=0\n");
    Stream stream = RecordStream();
    recorded = &stream;
    Main app;
    Clock::Start();
    if (!app.Init()) {
        std::fprintf(stderr, "the client did not start\n");
        return 1;
    }
    client = &app;
    app.EnterGame(1);
    // The server's end of a connected pair: the protocol reads only what the stream hands it.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 1;
    app.GetProtocol()->GetConnection().Adopt(std::make_unique<TcpSocket>(ends[0]));
    // One pass first, as a session has long opened its windows: what is measured is the steady
    // stream, not the first build of every window.
    ParseStream(*app.GetProtocol(), stream);
    int result = RunBenchmarks(argc, argv, {{"P14", "ParsedByTheClient", "ReadFieldByField"}},
                               BestTimeReporter::Measure::RealTime, Order::Interleaved);
    app.GetProtocol()->GetConnection().Disconnect();
    close(ends[1]);
    return result;
}
