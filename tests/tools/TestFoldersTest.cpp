// The folders CTest gives each test (cmake/TestFolders.cmake), on a small project whose tests are
// named as the cases of a parameterised test are when each case runs in a process of its own.
#include "RunCommand.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Each test fails when its home holds anything already (a folder shared with another test, or not
// emptied since the last run), then leaves a hidden file there. The last two would share a folder
// if "/" were simply replaced.
constexpr const char* Project = R"(cmake_minimum_required(VERSION 3.25)
project(folders NONE)
list(APPEND CMAKE_MODULE_PATH ${TALVRIN_SOURCE_DIR}/cmake)
include(TestFolders)
enable_testing()
talvrin_add_test_folder_checks()
foreach(test "Engines/EnginePixels.Draws/OpenGL" "Engines/EnginePixels.Draws/Sdl" "plain" "A/B" "A_B" "A%2FB")
  add_test(NAME ${test} COMMAND sh -c "test -z \"$(ls -A \"$HOME\")\" && touch \"$HOME/.left\"")
endforeach()
talvrin_give_tests_folders()
)";

// CTest's whole output, run serially in the configured build folder.
std::string RunTests(const TempFolder& tree, int* status) {
    std::string output;
    *status = RunCommand("cd " + tree.File("build") + " && ctest --output-on-failure 2>&1", &output);
    return output;
}

} // namespace

TEST(TestFolders, WhatAnyTestLeavesInItsOwnFolderFailsTheRunAndIsEmptiedBeforeTheNext) {
    TempFolder tree;
    std::ofstream(tree.File("CMakeLists.txt")) << Project;
    std::string configured;
    ASSERT_EQ(RunCommand("cmake -S " + tree.Path() + " -B " + tree.File("build") +
                             " -DTALVRIN_SOURCE_DIR=" + std::getenv("TALVRIN_SOURCE_DIR") + " 2>&1",
                         &configured),
              0)
        << configured;
    for (int run = 1; run <= 2; ++run) {
        int status = 0;
        const std::string output = RunTests(tree, &status);
        EXPECT_NE(status, 0) << "run " << run << "\n" << output;
        EXPECT_NE(output.find("88% tests passed, 1 tests failed out of 8"), std::string::npos)
            << "run " << run << "\n" << output;
        EXPECT_NE(output.find("test_folders_untouched (Failed)"), std::string::npos) << "run " << run << "\n" << output;
        for (const char* folder : {"Engines%2FEnginePixels.Draws%2FOpenGL", "Engines%2FEnginePixels.Draws%2FSdl",
                                   "plain", "A%2FB", "A_B", "A%252FB"}) {
            const std::string left = tree.File("build/test-folders/") + folder + "/home/.left";
            EXPECT_NE(output.find(left), std::string::npos) << "run " << run << ": " << left << "\n" << output;
        }
    }
}
