#pragma once
#include "protocol/KillTask.h"

#include <cstddef>
#include <vector>

class GameScreen;

// The experience rate and the kill tasks. Its figures and its panel come with the abilities
// window; the tasks are kept from the server's kill counter messages.
class ExperienceCalculator {
public:
    // Tasks the tracker keeps; a new id beyond them is dropped (the server sends a handful).
    static constexpr size_t MaxTasks = 64;

    explicit ExperienceCalculator(GameScreen&) {}
    // A left or right press: true when it fell on the panel and was used; while no panel is
    // shown, false.
    bool OnClick(int, int, bool) { return false; }

    // Replaces the task of the same id or appends it, then sorts by kills left, fewest first.
    void SetTask(const KillTask& task);
    // Removes the task of that id; the rest stay sorted.
    void RemoveTask(int id);
    const std::vector<KillTask>& GetTasks() const { return tasks; }

private:
    std::vector<KillTask> tasks;
};
