#pragma once
#include <cstdint>
#include <string>

// A row of the task tracker.
struct KillTask {
    int32_t id = 0;
    int32_t done = 0;
    int32_t total = 0;
    std::string name;
    std::string description;

    // "description: name" while that is shorter than 28 characters, else the name.
    std::string GetTitle() const;
    // A description longer than 10 characters that holds "Do Not Kill".
    bool IsDoNotKill() const;
};

// The task record of the kill-counter message, as it arrives.
struct KillCounterRecord {
    uint16_t taskId = 0;
    std::string name;
    std::string description;
    uint16_t done = 0;
    uint16_t total = 0;
};

// Writes the record over the task, into the room its texts keep.
void ConvertKillCounterRecord(const KillCounterRecord& record, KillTask& task);
