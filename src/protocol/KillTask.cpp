/*
 * Fills task tracker rows from kill-counter records and derives what a row shows from its two
 * texts.
 */
#include "protocol/KillTask.h"

namespace {

constexpr size_t TitleLimit = 28;
constexpr size_t DoNotKillMinimum = 10;

} // namespace

std::string KillTask::GetTitle() const {
    std::string candidate = description.empty() ? name : description + ": " + name;
    // Sizes are in bytes: a candidate of 27 is kept, one of 28 gives the bare name, however long
    // that is.
    return candidate.size() < TitleLimit ? candidate : name;
}

bool KillTask::IsDoNotKill() const {
    return description.size() > DoNotKillMinimum && description.find("Do Not Kill") != std::string::npos;
}

void ConvertKillCounterRecord(const KillCounterRecord& record, KillTask& task) {
    task.id = record.taskId;
    task.done = record.done;
    task.total = record.total;
    task.name = record.name;
    task.description = record.description;
}
