#pragma once
#include "stores/ChangeSignal.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A place named in a quest's description, shown on the world map when its label is clicked.
struct QuestLocation {
    std::string label;
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t floor = 0;

    bool operator==(const QuestLocation&) const = default;
};

struct Quest {
    std::string name;
    std::vector<std::string> descriptionLines;
    std::vector<QuestLocation> locations;
    // Below 100 under way, 100 completed, above 100 available but not begun.
    int32_t progress = 0;
    // Seconds until a repeatable quest can be taken again.
    int32_t cooldown = 0;
    int32_t questId = 0;
    bool repeatable = false;

    bool operator==(const Quest&) const = default;
};

struct Achievement {
    std::string name;
    std::string description;
    // 0 or less: none.
    int32_t recommendedLevel = 0;
    int32_t points = 0;
    // 100 completed.
    int32_t progress = 0;

    bool operator==(const Achievement&) const = default;
};

// The player's quests by id and achievements by name as the server last sent them, and the
// achievement points. Each message may clear the store and then fills it; the store emits only
// when the content a message leaves differs from what listeners last saw. Main thread only.
//
// Bounds: at most MaxQuests quests and MaxAchievements achievements; entries beyond are dropped.
// Besides them, as many spare nodes at most, kept for their room.
class QuestStore {
public:
    static constexpr size_t MaxQuests = 2000;
    static constexpr size_t MaxAchievements = 2000;

    // Empties both maps without emitting; the following SetQuests and SetAchievements compare
    // against what was held before, each until the other emits and listeners see it empty.
    void Clear();
    // Inserts or replaces each quest by id; emits once when the quests differ.
    void SetQuests(const std::vector<Quest>& list);
    // Inserts or replaces each achievement by name; emits once when the achievements differ.
    void SetAchievements(const std::vector<Achievement>& list);
    // Each value is stored only when it is 0 or more; no emit.
    void SetPoints(int32_t points, int32_t possible);

    std::vector<Quest> GetQuests() const;
    std::vector<Achievement> GetAchievements() const;
    int32_t GetAchievementPoints() const { return achievementPoints; }
    int32_t GetPossiblePoints() const { return possiblePoints; }

    ChangeSignal changed;

private:
    std::unordered_map<int32_t, Quest> quests;
    std::unordered_map<std::string, Achievement> achievements;
    int32_t achievementPoints = 0;
    int32_t possiblePoints = 0;
    // What listeners last saw, for a Set to compare against: what a Clear emptied (while the flag
    // is set), else a copy taken by the Set. Emptied after the comparison, keeping its room, so
    // that a message clearing and filling the store swaps the two maps instead of making new ones.
    std::unordered_map<int32_t, Quest> questsBefore;
    std::unordered_map<std::string, Achievement> achievementsBefore;
    bool questsCleared = false;
    bool achievementsCleared = false;
    // Nodes of entries that went, whose records keep their room for the next entries a message
    // brings: at most MaxQuests and MaxAchievements of them.
    std::vector<std::unordered_map<int32_t, Quest>::node_type> spareQuests;
    std::vector<std::unordered_map<std::string, Achievement>::node_type> spareAchievements;
};
