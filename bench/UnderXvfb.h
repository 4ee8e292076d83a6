#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// Benchmarks of what a display gives (SDL's OpenGL renderer, our OpenGL engine) run on one: under
// SDL's dummy driver, as scripts/bench and the test suite start them, the program starts itself
// again under Xvfb with SDL's X11 driver. Returns when a display is there already, or when
// starting Xvfb failed (with the reason on standard error).
inline void RestartUnderXvfbWithoutDisplay(int argc, char** argv) {
    constexpr const char* UnderXvfb = "TALVRIN_BENCH_UNDER_XVFB";
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::strcmp(video, "dummy") != 0 || std::getenv(UnderXvfb))
        return;
    setenv(UnderXvfb, "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::vector<char*> arguments;
    std::string screen = "-screen 0 1280x1024x24";
    const char* fixed[] = {"xvfb-run", "-a", "-s"};
    for (const char* word : fixed)
        arguments.push_back(const_cast<char*>(word));
    arguments.push_back(screen.data());
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    std::fflush(stdout);
    execvp("xvfb-run", arguments.data());
    std::perror("xvfb-run");
}
