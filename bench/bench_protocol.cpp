// P14: a recorded stream of 100,000 mixed valid server messages (every opcode but the two that end
// the session, in the shares a busy server sends them: mostly creature steps, chat, effects and
// figures) through `Protocol::ParsePacket` and the handlers, in game with the client's game screen,
// against reading the same bytes with `NetMessage` alone, in its widest fields.
//
// The messages are the protocol fuzzer's seeds of one message per opcode (the golden session's),
// read from the source tree (TALVRIN_SOURCE_DIR, which scripts/bench sets); the stream packs them
// into frames of at most FrameBytes, as a server sends them. The run fails when a seed is missing or
// when the stream ends the session.
#include "app/Main.h"
#include "engine/Clock.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/NetMessage.h"
#include "protocol/Protocol.h"
#include "protocol/TcpSocket.h"

#include "BestTimeReporter.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int StreamMessages = 100'000;
constexpr size_t FrameBytes = 1400;
// The server's notice and the disconnect end the session.
constexpr int SessionEnds[] = {1, 22};
// Shares of a busy server beside the one of every other opcode: creatures walking, appearing and
// turning, chat, animated texts and effects, the player's figures, squares changing, the probe.
const std::map<int, int> BusyShares = {{8, 40}, {6, 6}, {7, 4}, {4, 12}, {16, 10}, {17, 10}, {21, 4},
                                       {20, 8}, {44, 6}, {59, 6}, {18, 3}, {26, 3}, {15, 3}, {25, 2}};

// The fuzzer seed of one opcode: a control byte, then the frame (u16 length, the message).
Bytes ReadSeed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return seed.size() > 3 ? Bytes(seed.begin() + 3, seed.end()) : Bytes{};
}

// The messages of the stream, each whole; empty when a seed is missing.
std::vector<Bytes> StreamMessagesFromSeeds() {
    const char* source = std::getenv("TALVRIN_SOURCE_DIR");
    std::filesystem::path corpus = std::filesystem::path(source ? source : ".") / "tests/fuzz/corpus/fuzz_protocol";
    std::vector<Bytes> kinds;
    std::vector<int> shares;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::string name = entry.path().filename().string();
        // "opcode_" and the opcode's three digits.
        if (name.size() != 10 || name.rfind("opcode_", 0) != 0 || !std::isdigit(static_cast<unsigned char>(name[7])))
            continue;
        Bytes message = ReadSeed(entry.path());
        if (message.empty())
            return {};
        int opcode = message.front();
        if (std::find(std::begin(SessionEnds), std::end(SessionEnds), opcode) != std::end(SessionEnds))
            continue;
        auto busy = BusyShares.find(opcode);
        kinds.push_back(std::move(message));
        shares.push_back(busy != BusyShares.end() ? busy->second : 1);
    }
    std::vector<Bytes> stream;
    if (kinds.empty())
        return stream;
    std::mt19937 random(14);
    std::discrete_distribution<size_t> pick(shares.begin(), shares.end());
    for (int i = 0; i < StreamMessages; ++i)
        stream.push_back(kinds[pick(random)]);
    return stream;
}

// The frames of the stream and, per frame, the length of each of its messages.
struct Stream {
    std::vector<Bytes> frames;
    std::vector<std::vector<int>> lengths;
};

Stream PackFrames(const std::vector<Bytes>& messages) {
    Stream stream;
    for (const Bytes& message : messages) {
        if (stream.frames.empty() || stream.frames.back().size() + message.size() > FrameBytes) {
            stream.frames.emplace_back();
            stream.lengths.emplace_back();
        }
        stream.frames.back().insert(stream.frames.back().end(), message.begin(), message.end());
        stream.lengths.back().push_back(static_cast<int>(message.size()));
    }
    return stream;
}

Main* client = nullptr;
Stream* recorded = nullptr;

void ParsedByTheClient(benchmark::State& state) {
    Protocol& protocol = *client->GetProtocol();
    NetMessage message;
    for (auto _ : state) {
        for (const Bytes& frame : recorded->frames) {
            message.SetData(frame.data(), static_cast<int>(frame.size()));
            protocol.ParsePacket(&message);
        }
        if (protocol.GetConnection().GetState() != ConnectionState::Connected) {
            state.SkipWithError("the stream ended the session");
            return;
        }
    }
}

void ReadFieldByField(benchmark::State& state) {
    NetMessage message;
    for (auto _ : state) {
        uint64_t sum = 0;
        for (size_t f = 0; f < recorded->frames.size(); ++f) {
            const Bytes& frame = recorded->frames[f];
            message.SetData(frame.data(), static_cast<int>(frame.size()));
            for (int length : recorded->lengths[f]) {
                int left = length - 1;
                sum += message.GetByte();
                for (; left >= 4; left -= 4)
                    sum += message.GetU32();
                for (; left > 0; --left)
                    sum += message.GetByte();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

constexpr int Repetitions = 5;

BENCHMARK(ParsedByTheClient)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions);
BENCHMARK(ReadFieldByField)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-protocol", "fpslimit=0\n");
    std::vector<Bytes> messages = StreamMessagesFromSeeds();
    if (messages.empty()) {
        std::fprintf(stderr, "no message seeds under TALVRIN_SOURCE_DIR\n");
        return 1;
    }
    Stream stream = PackFrames(messages);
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
    int result = RunBenchmarks(argc, argv, {{"P14", "ParsedByTheClient", "ReadFieldByField"}});
    app.GetProtocol()->GetConnection().Disconnect();
    close(ends[1]);
    return result;
}
