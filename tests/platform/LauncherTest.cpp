#include "platform/Launcher.h"

#include "platform/Folders.h"

#include "ReadFile.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void WriteScript(const std::string& path, const std::string& body) {
    // The stream is a temporary and closes with this statement; a script still open for writing
    // could not be executed.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
}

// The started program runs on its own; wait (bounded) for the file it leaves.
std::string WaitForFile(const std::string& path) {
    WaitUntil([&] { return fs::exists(path + ".done"); });
    return ReadFile(path);
}

} // namespace

TEST(Launcher, OpenWebAddressHandsTheAddressToXdgOpenAsOneArgument) {
    TempFolder bin;
    std::string out = bin.File("args");
    // printf repeats its format for each argument, so the file holds the argument count and then
    // every argument, each followed by a bar.
    WriteScript(bin.File("xdg-open"), "printf '%s|' \"$#\" \"$@\" > '" + out + "'; touch '" + out + ".done'");
    ScopedEnvironment path("PATH", bin.Path() + ":" + std::getenv("PATH"));
    // The address is full of characters a shell would act on; it arrives unchanged only if no
    // shell reads it.
    std::string address = "https://example.org/a?b=1&c=$(touch${IFS}x);d#e";
    ASSERT_TRUE(OpenWebAddress(address));
    EXPECT_EQ(WaitForFile(out), "1|" + address + "|");
}

TEST(Launcher, OpenWebAddressRefusesEverythingButHttpAndHttps) {
    TempFolder bin;
    WriteScript(bin.File("xdg-open"), "touch '" + bin.File("opened") + "'");
    ScopedEnvironment path("PATH", bin.Path() + ":" + std::getenv("PATH"));
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "http://", "https:", "", "-https://x",
          "https://host/a b", "https://host/\n", "/usr/bin/xterm", "httpx://host"})
        EXPECT_FALSE(OpenWebAddress(address)) << address;
    EXPECT_TRUE(OpenWebAddress("HTTP://host/"));
}

TEST(Launcher, StartProgramRunsTheProgramNextToOurExecutable) {
    // The script lies beside the test program, so the process id keeps parallel runs from sharing
    // a name.
    std::string name = "start-program-probe-" + std::to_string(getpid());
    std::string script = GetExecutablePath(name);
    TempFolder work;
    std::string out = work.File("ran");
    WriteScript(script, "printf '%s|%s' \"$#\" \"$PWD\" > '" + out + "'; touch '" + out + ".done'");
    bool started = StartProgram(name);
    std::string ran = started ? WaitForFile(out) : "";
    // Removed before the checks, so a failure does not leave it behind.
    fs::remove(script);
    ASSERT_TRUE(started);
    EXPECT_EQ(ran, "0|" + fs::current_path().string());
}

// Nothing of ours waits for a started program, however long it runs: it is no child of ours, so
// it can neither need a waiting thread nor become our zombie.
TEST(Launcher, StartedProgramsAreNoChildrenOfOurs) {
    TempFolder bin;
    std::string out = bin.File("ran");
    WriteScript(bin.File("xdg-open"), "sleep 1; printf ran > '" + out + "'; touch '" + out + ".done'");
    ScopedEnvironment path("PATH", bin.Path() + ":" + std::getenv("PATH"));
    ASSERT_TRUE(OpenWebAddress("https://example.org/"));
    errno = 0;
    // The script is still sleeping here: a running child would give 0, while -1 with ECHILD means
    // there is no child at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(WaitForFile(out), "ran");
}

TEST(Launcher, StartProgramRefusesPathsAndMissingPrograms) {
    for (const char* name : {"", ".", "..", "../patch", "/bin/true", "sub/patch", "no-such-program-here"})
        EXPECT_FALSE(StartProgram(name)) << name;
}
