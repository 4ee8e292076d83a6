// Cutting received bytes into frames must cost the same per frame however many frames arrive
// together: 25,000 frames of 16 bytes in one receive against each in a receive of its own.
//
// Both sides free their 25,000 frames after every pass. Whether the allocator then hands that
// memory back to the system, to fault it in again on the next pass at more than twice the cost of
// the cutting, depends on what its heap held before; so it keeps what it frees for both.
#include "protocol/ReceiveBuffer.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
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
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return RunBenchmarks(argc, argv, {{"P4", "OneReceive", "ReceivePerFrame"}});
}
