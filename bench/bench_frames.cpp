// Cutting received bytes into frames must cost the same per frame however many frames arrive
// together: 25,000 frames of 16 bytes in one receive against each in a receive of its own.
#include "protocol/ReceiveBuffer.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int FrameCount = 25000;
constexpr int FrameSize = 16;

std::vector<uint8_t> Frames() {
    std::vector<uint8_t> bytes(FrameCount * FrameSize);
    for (int i = 0; i < FrameCount; ++i) {
        uint8_t* frame = bytes.data() + i * FrameSize;
        frame[0] = FrameSize - 2;
        frame[1] = 0;
        for (int j = 2; j < FrameSize; ++j)
            frame[j] = static_cast<uint8_t>(i + j);
    }
    return bytes;
}

void Receive(ReceiveBuffer& buffer, const uint8_t* bytes, int count, std::deque<std::vector<uint8_t>>& out) {
    std::memcpy(buffer.FreeSpace(), bytes, count);
    buffer.Commit(count);
    buffer.CutFrames(out);
}

void OneReceive(benchmark::State& state) {
    std::vector<uint8_t> bytes = Frames();
    ReceiveBuffer buffer;
    for (auto _ : state) {
        std::deque<std::vector<uint8_t>> out;
        Receive(buffer, bytes.data(), static_cast<int>(bytes.size()), out);
        benchmark::DoNotOptimize(out.back().data());
    }
}

void ReceivePerFrame(benchmark::State& state) {
    std::vector<uint8_t> bytes = Frames();
    ReceiveBuffer buffer;
    for (auto _ : state) {
        std::deque<std::vector<uint8_t>> out;
        for (int i = 0; i < FrameCount; ++i)
            Receive(buffer, bytes.data() + i * FrameSize, FrameSize, out);
        benchmark::DoNotOptimize(out.back().data());
    }
}

BENCHMARK(OneReceive)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ReceivePerFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, {{"P4", "OneReceive", "ReceivePerFrame"}});
}
