/*
 * Forks a child that keeps changing and saving a marker list, kills it with SIGKILL at a random
 * moment and opens its folder with a fresh store, twenty times over. The attempts share one
 * folder, so every child after the first starts from what the one before it left. An attempt
 * passes when no ".damaged" copy appears and each marker read back belongs to one of the child's
 * two lists.
 */
#include "TempFolder.h"
#include "stores/MinimapStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<MinimapMarker> Markers(int count, const std::string& text) {
    std::vector<MinimapMarker> markers;
    for (int i = 0; i < count; ++i)
        markers.push_back({i, i * 2, 7, 14258 + i, 0, text + std::to_string(i), {}});
    return markers;
}

// Saves two marker lists in turn until killed.
[[noreturn]] void SaveForever(const std::string& folder) {
    MinimapStore store(nullptr, 1, folder);
    for (int round = 0;; ++round) {
        while (!store.GetMarkers().empty())
            store.RemoveMarker(0);
        // Even rounds add 3 short markers and odd rounds 40 long ones, so the file keeps growing
        // and shrinking between saves.
        for (MinimapMarker& marker : Markers(round % 2 ? 40 : 3, round % 2 ? "long marker text " : "m"))
            store.AddMarker(std::move(marker));
    }
}

} // namespace

// Whenever the saving process dies, the file is one it saved whole: no damage, no torn marker.
TEST(MinimapMarkerFile, AKillDuringASaveLeavesAWholeFile) {
    TempFolder folder;
    std::mt19937 random(7);
    std::string path = MinimapStore::MarkerFilePath(folder.Path());
    for (int attempt = 0; attempt < 20; ++attempt) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(folder.Path());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure that no writer is left when the file is opened.
        waitpid(child, &status, 0);
        ASSERT_TRUE(std::filesystem::exists(path)) << attempt;
        MinimapStore store(nullptr, 1, folder.Path());
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << attempt;
        // Markers are added one by one, so a partly filled list is a valid save; membership is
        // checked, not the count.
        std::vector<MinimapMarker> saved = Markers(3, "m");
        for (MinimapMarker& marker : Markers(40, "long marker text "))
            saved.push_back(marker);
        bool whole = true;
        for (const MinimapMarker& marker : store.GetMarkers())
            whole = whole && std::find(saved.begin(), saved.end(), marker) != saved.end();
        EXPECT_TRUE(whole) << attempt;
    }
}
