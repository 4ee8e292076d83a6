#pragma once
#include "protocol/KillTask.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KWindow;
class LibraryStore;
class Options;
class PlayerStore;

// The small overlay in the game view's top-left corner: "Level progress" with the experience
// gained per hour since tracking began, what the next level still needs and how long that takes,
// and "Current tasks", the server's kill tasks and the bestiary monsters the player tracks, each
// as a progress row with its tooltip.
//
// Tracking starts with the player's first experience value and again on "Reset". The experience a
// level needs is summed over every level below it, so it is worked out once per level change and
// kept, never per frame. The game screen owns it, places it, passes it presses and draws it every
// frame while the option "experiencecalculator" is on. Main thread only.
class ExperienceCalculator {
public:
    // Tasks the tracker keeps, server tasks and tracked monsters together; a new id beyond them
    // is dropped (the server sends a handful).
    static constexpr size_t MaxTasks = 64;
    // Its tooltip areas' owner key in the GUI.
    static constexpr int TooltipOwner = 6;
    static constexpr int Width = 243;
    static constexpr int HeaderHeight = 10;
    static constexpr int SectionHeight = 78;
    static constexpr int RowStep = 30;

    // now: wall-clock seconds (UnixTimeSeconds; tests give their own).
    ExperienceCalculator(KWindow& window, Options& options, PlayerStore& player, LibraryStore& library,
                         std::function<int64_t()> now = nullptr);
    ~ExperienceCalculator();
    ExperienceCalculator(const ExperienceCalculator&) = delete;
    ExperienceCalculator& operator=(const ExperienceCalculator&) = delete;

    // The player's experience as the server sent it: starts tracking unless it has started with
    // experience already; 0 starts it again.
    void StartTracking(uint64_t experience);
    // Replaces the task of the same id or appends it, then sorts by kills left, fewest first.
    void SetTask(const KillTask& task);
    // Removes the task of that id; the rest stay sorted.
    void RemoveTask(int id);
    // The rows of the tracked bestiary monsters (negative ids), anew from the library store.
    void RebuildTrackedMonsters();
    const std::vector<KillTask>& GetTasks() const { return tasks; }

    // The overlay's top-left corner on the screen.
    void SetPlacement(int left, int top);
    // A left or right press: true when the overlay took it.
    bool OnClick(int x, int y, bool left);
    void Draw();
    // While the overlay is not drawn its tooltip areas go; the next Draw puts them back.
    void HideTooltips();

    // The values of the open experience section: per hour, to advance, time left ("-" without a
    // rate).
    struct Figures {
        std::string perHour;
        std::string toAdvance;
        std::string timeLeft;
    };
    Figures ComputeFigures();
    // The experience at which level n begins.
    static uint64_t NeededExperience(int level);

    bool experienceOpen = false;
    bool tasksOpen = true;
    uint64_t startTime = 0;
    uint64_t startExperience = 0;

private:
    void DrawHeader(int x, int y, const std::string& text, bool open, int percent);
    void DrawTask(const KillTask& task, int x, int y);
    void AddTooltip(int x, int y, int w, int h, const std::string& text);
    void Sort();
    bool MouseIn(int x, int y, int w, int h) const;
    // NeededExperience(level + 1), kept for the level it was worked out for.
    uint64_t NextLevelExperience(int level);

    KWindow& window;
    Options& options;
    PlayerStore& player;
    LibraryStore& library;
    std::function<int64_t()> now;
    std::vector<KillTask> tasks;
    int left = 0;
    int top = 0;
    int tooltipCounter = 0;
    int cachedLevel = -1;
    uint64_t cachedNeeded = 0;
    int32_t playerListener = -1;
    int32_t libraryListener = -1;
};
