// The client idling on the login screen with the frame limit at 60: the real start-up and main
// loop with the demo graphics file (copied next to this program by the build), so the form, the
// news window and the slideshow, which holds and cross-fades within the measured ten seconds.
//
// Frames are timed where they end: this program defines SDL_RenderPresent itself, so the
// client's renderer calls land here first and are passed on to SDL's own. After the warm-up the
// run measures the process's CPU time and every interval between two presented frames, then asks
// the window to close as its close button would. A bare SDL loop follows on a window of the same
// size and a renderer of the same driver: clear, copy one window-sized opaque picture, present,
// paced to the same rate.
//
//   P6:    the client's CPU time per frame over the bare loop's (goal <= 1.5).
//   P6abs: the client's CPU time per frame over the frame period.
//   P7:    mean distance of the frame intervals from 1/60 s, divided by 1/60 s (goal <= 0.06).
#include "Headless.h"
#include "app/Main.h"
#include "engine/Clock.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WarmUpFrames = 60;
constexpr int MeasuredFrames = 600;
constexpr double FramePeriod = 1.0 / 60.0;

struct FrameLog {
    int presented = 0;
    double cpuStart = 0;
    double cpuEnd = 0;
    std::vector<double> times;
};

// What the client's renderer was, for the bare loop to use the same.
struct ClientRenderer {
    int width = 0;
    int height = 0;
    std::string driver;
    uint32_t flags = 0;
};

FrameLog frameLog;
ClientRenderer clientRenderer;
double bareCpuPerFrame = 0;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RecordFrame() {
    int frame = ++frameLog.presented;
    if (frame == WarmUpFrames)
        frameLog.cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    if (frame >= WarmUpFrames)
        frameLog.times.push_back(Seconds(CLOCK_MONOTONIC));
    if (frame == WarmUpFrames + MeasuredFrames) {
        frameLog.cpuEnd = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

double CpuPerFrame() {
    double frames = static_cast<double>(frameLog.times.size() - 1);
    return (frameLog.cpuEnd - frameLog.cpuStart) / frames;
}

// CPU time per measured frame over the frame period.
double CpuRatio() {
    return CpuPerFrame() / FramePeriod;
}

// Mean distance of the measured intervals from the period, over the period.
double IntervalRatio() {
    const std::vector<double>& times = frameLog.times;
    double deviation = 0;
    for (size_t i = 1; i < times.size(); ++i)
        deviation += std::fabs(times[i] - times[i - 1] - FramePeriod);
    return deviation / static_cast<double>(times.size() - 1) / FramePeriod;
}

void BM_IdleLoginScreen(benchmark::State& state) {
    for (auto _ : state) {
        Main* app = Main::GetInstance();
        Clock::Start();
        if (!app->Init()) {
            state.SkipWithError("the client did not start");
            return;
        }
        app->Run();
        app->Shutdown();
    }
    if (frameLog.times.size() < 2) {
        state.SkipWithError("no frames were measured");
        return;
    }
    const std::vector<double>& times = frameLog.times;
    state.counters["frame_ms"] =
        (times.back() - times.front()) / static_cast<double>(times.size() - 1) * 1000;
    state.counters["cpu_ratio"] = CpuRatio();
    state.counters["interval_ratio"] = IntervalRatio();
}
BENCHMARK(BM_IdleLoginScreen)->Iterations(1)->Unit(benchmark::kSecond);

// The baseline: the least a paced SDL program showing one full-window picture does per frame.
void BM_BareSdlLoop(benchmark::State& state) {
    if (clientRenderer.width <= 0) {
        state.SkipWithError("the client drew no frame to copy the renderer of");
        return;
    }
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, clientRenderer.driver.c_str());
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                              clientRenderer.width, clientRenderer.height, 0);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, clientRenderer.flags) : nullptr;
        SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                            SDL_TEXTUREACCESS_STATIC, clientRenderer.width,
                                                            clientRenderer.height)
                                        : nullptr;
        if (!picture) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        std::vector<uint32_t> pixels(static_cast<size_t>(clientRenderer.width) * clientRenderer.height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), clientRenderer.width * 4);
        auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(FramePeriod));
        auto next = std::chrono::steady_clock::now();
        double cpuStart = 0;
        for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
            if (frame == WarmUpFrames)
                cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            next += period;
            std::this_thread::sleep_until(next);
        }
        bareCpuPerFrame = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / MeasuredFrames;
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    state.counters["cpu_ms"] = bareCpuPerFrame * 1000;
}
BENCHMARK(BM_BareSdlLoop)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// The client's frames only: the bare loop's are not part of its log.
extern "C" void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void(SDLCALL*)(SDL_Renderer*);
    static auto sdlPresent = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    sdlPresent(renderer);
    if (frameLog.presented >= WarmUpFrames + MeasuredFrames)
        return;
    if (frameLog.presented == 0) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        SDL_GetRendererOutputSize(renderer, &clientRenderer.width, &clientRenderer.height);
        clientRenderer.driver = info.name ? info.name : "";
        clientRenderer.flags = info.flags & (SDL_RENDERER_SOFTWARE | SDL_RENDERER_ACCELERATED);
    }
    RecordFrame();
}

int main(int argc, char** argv) {
    {
        // The frame limit at 60, and no login service to reach.
        const BenchConfiguration configuration("talvrin-bench-idle", "fpslimit=60\n");
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    if (frameLog.times.size() < 2 || bareCpuPerFrame <= 0)
        return 1;
    std::printf("ratio P6 %.4f\n", CpuPerFrame() / bareCpuPerFrame);
    std::printf("ratio P6abs %.4f\n", CpuRatio());
    std::printf("ratio P7 %.4f\n", IntervalRatio());
    return 0;
}
