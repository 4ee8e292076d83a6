/*
 * Saves a file over and over in child processes that are killed at different moments, and expects
 * one complete version to be on disk each time. The temporaries left by the kills are then cleaned
 * up, which depends on both their name and their age. A failed write must return the system's
 * error text and leave no temporary behind.
 */
#include "platform/AtomicFile.h"

#include "ReadFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int FileCount(const std::string& folder) {
    return int(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(AtomicFile, AKillDuringASaveLeavesTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("talvrin.ini");
    // Large enough that a save takes a while, so the kill lands inside one.
    const std::string versions[] = {std::string(4 << 20, 'a'), std::string(3 << 20, 'b')};
    ASSERT_TRUE(WriteFileAtomically(path, versions[0]));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child leaves it only through the kill and never runs on
            // into the parent's checks.
            for (int i = 1;; ++i)
                WriteFileAtomically(path, versions[i % 2]);
        }
        // The delay grows from 5 to 82 milliseconds, so the kills fall at different points of a
        // save.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        // Once the child is reaped it can no longer write, so the file read next is final.
        waitpid(child, nullptr, 0);
        std::string now = ReadFile(path);
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << "round " << round << ": " << now.size() << " bytes";
    }
    // What the kills left behind is stale once old enough, and only it goes.
    std::ofstream(folder.File("talvrin.ini.tmp-x")) << "not ours";
    std::ofstream(folder.File("other.ini.tmp-abcdef")) << "not this file's";
    std::ofstream(folder.File("talvrin.ini.tmp-fresh1")) << "being written";
    auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename() != "talvrin.ini.tmp-fresh1")
            fs::last_write_time(entry.path(), old);
    RemoveStaleTemporaries(path);
    EXPECT_TRUE(fs::exists(folder.File("talvrin.ini.tmp-x")));
    EXPECT_TRUE(fs::exists(folder.File("other.ini.tmp-abcdef")));
    EXPECT_TRUE(fs::exists(folder.File("talvrin.ini.tmp-fresh1")));
    // The saved file and the three planted ones remain; a higher count would mean a leftover of
    // the kills.
    EXPECT_EQ(FileCount(folder.Path()), 4);
}

TEST(AtomicFile, AFailedWriteSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder.File("no/such/folder/x.ini"), "x", 0600, &error));
    EXPECT_EQ(error, "No such file or directory");
    fs::create_directory(folder.File("dir.ini"));
    EXPECT_FALSE(WriteFileAtomically(folder.File("dir.ini"), "x", 0600, &error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_EQ(FileCount(folder.Path()), 1);
}
