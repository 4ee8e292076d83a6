#include "panels/ExperienceCalculator.h"

#include <algorithm>

void ExperienceCalculator::SetTask(const KillTask& task) {
    auto same = std::find_if(tasks.begin(), tasks.end(), [&](const KillTask& kept) { return kept.id == task.id; });
    if (same != tasks.end())
        *same = task;
    else if (tasks.size() < MaxTasks)
        tasks.push_back(task);
    else
        return;
    // Kills left are computed wide: a total below done must not wrap.
    std::stable_sort(tasks.begin(), tasks.end(), [](const KillTask& a, const KillTask& b) {
        return int64_t{a.total} - a.done < int64_t{b.total} - b.done;
    });
}

void ExperienceCalculator::RemoveTask(int id) {
    std::erase_if(tasks, [id](const KillTask& task) { return task.id == id; });
}
