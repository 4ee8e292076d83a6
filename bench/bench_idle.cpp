// The client idling on the login screen with the frame limit at 60: the real start-up and main
// loop with the demo graphics file (copied next to this program by the build).
//
// Frames are timed where they end: this program defines SDL_RenderPresent itself, so the
// client's renderer calls land here first and are passed on to SDL's own. After the warm-up the
// run measures the process's CPU time and every interval between two presented frames, then asks
// the window to close as its close button would.
//
//   P6: CPU time per frame divided by the frame period (goal <= 0.05).
//   P7: mean distance of the frame intervals from 1/60 s, divided by 1/60 s (goal <= 0.06).
#include "app/Main.h"
#include "engine/Clock.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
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

FrameLog frameLog;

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

// A configuration folder of its own with the frame limit at 60, and no login service to reach.
std::string PrepareConfiguration() {
    std::string root =
        std::filesystem::temp_directory_path() / ("talvrin-bench-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(root + "/config/TalvrinOnlineTest");
    std::ofstream(root + "/config/TalvrinOnlineTest/talvrin.ini") << "[options]\nfpslimit=60\n";
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("HOME", root.c_str(), 1);
    setenv("TALVRIN_SERVICE", "http://127.0.0.1:9", 1);
    // SDL's dummy video driver (no display, as scripts/bench runs it) draws only with the
    // software renderer.
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (video && std::string(video) == "dummy")
        setenv("SDL_RENDER_DRIVER", "software", 0);
    return root;
}

// CPU time per measured frame over the frame period.
double CpuRatio() {
    double frames = static_cast<double>(frameLog.times.size() - 1);
    return (frameLog.cpuEnd - frameLog.cpuStart) / frames / FramePeriod;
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

} // namespace

extern "C" void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void(SDLCALL*)(SDL_Renderer*);
    static auto sdlPresent = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    sdlPresent(renderer);
    RecordFrame();
}

int main(int argc, char** argv) {
    std::string root = PrepareConfiguration();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    if (frameLog.times.size() < 2)
        return 1;
    std::printf("ratio P6 %.4f\n", CpuRatio());
    std::printf("ratio P7 %.4f\n", IntervalRatio());
    return 0;
}
