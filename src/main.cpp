// The client's entry: brings the subsystems up in their order, runs the main loop and takes
// everything down again. No command-line argument is read.
#include "app/Main.h"
#include "app/CrashReporting.h"
#include "engine/Clock.h"
#include "login/WebService.h"
#include "platform/FrameHeap.h"
#include "platform/PlatformName.h"
#include "platform/SystemClock.h"
#include "platform/TerminationSignals.h"

#include <cstdio>
#include <string>

namespace {

// The executable an update left behind, under this platform's name for it.
constexpr const char* OldExecutable = "Talvrin_old";
constexpr int OldExecutablePauseMs = 1000;

void RemoveOldExecutable() {
    std::string name = GetExecutableName(OldExecutable);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file)
        return;
    std::fclose(file);
    std::remove(name.c_str());
    PreciseSleep(OldExecutablePauseMs);
}

} // namespace

int main() {
    KeepFreedHeapForFrames();
    InstallTerminationHandlers();
    Main* app = Main::GetInstance();
    CrashReporting::Apply();
    Clock::Start();
    WebService::GlobalInit();
    RemoveOldExecutable();
    // A failed start-up is reported to the shell too, not only on screen.
    int status = 0;
    if (app->Init()) {
        app->Run();
        app->Shutdown();
    } else {
        std::fputs("Main instance creation failed, exiting...\n", stdout);
        status = 1;
    }
    CrashReporting::Shutdown();
    WebService::GlobalCleanup();
    return status;
}
