#pragma once
#include "platform/FrameHeap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// SDL's dummy video driver (no display, as scripts/bench runs it) draws only with the software
// renderer; with a display SDL keeps its own choice.
inline void UseSoftwareRendererWhenHeadless() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (video && std::string(video) == "dummy")
        setenv("SDL_RENDER_DRIVER", "software", 0);
}

// A configuration folder of the benchmark's own holding these options, with the crash-report
// question answered (it would cover the screen) and no login service to reach; removed again at
// the end of the run.
class BenchConfiguration {
public:
    BenchConfiguration(const std::string& name, const std::string& options)
        : root(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::path folder = root / "config" / "TalvrinOnlineTest";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "talvrin.ini") << "[options]\ncrash_reporting=false\n" << options;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("HOME", root.c_str(), 1);
        setenv("TALVRIN_SERVICE", "http://127.0.0.1:9", 1);
        UseSoftwareRendererWhenHeadless();
        // The heap as the client's own entry sets it.
        KeepFreedHeapForFrames();
    }
    ~BenchConfiguration() { std::filesystem::remove_all(root); }
    BenchConfiguration(const BenchConfiguration&) = delete;
    BenchConfiguration& operator=(const BenchConfiguration&) = delete;

private:
    std::filesystem::path root;
};
