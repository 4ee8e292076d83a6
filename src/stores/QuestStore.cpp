#include "stores/QuestStore.h"

#include <utility>

namespace {

// Moves the entries into the map by key, up to `most` entries, and answers whether the map now
// differs from what listeners saw: `before` when `cleared`, else the map as it was.
template <typename Map, typename List, typename KeyOf>
bool Merge(Map& current, Map& before, bool& cleared, List& list, size_t most, KeyOf keyOf) {
    if (!cleared)
        before = current;
    for (auto& entry : list) {
        auto found = current.find(keyOf(entry));
        if (found != current.end())
            found->second = std::move(entry);
        else if (current.size() < most)
            current.emplace(keyOf(entry), std::move(entry));
    }
    bool differs = current != before;
    before.clear();
    cleared = false;
    return differs;
}

} // namespace

void QuestStore::Clear() {
    if (!questsCleared) {
        quests.swap(questsBefore);
        questsCleared = true;
    }
    if (!achievementsCleared) {
        achievements.swap(achievementsBefore);
        achievementsCleared = true;
    }
    quests.clear();
    achievements.clear();
}

void QuestStore::SetQuests(std::vector<Quest> list) {
    if (Merge(quests, questsBefore, questsCleared, list, MaxQuests, [](const Quest& quest) { return quest.questId; }))
        changed.Emit();
}

void QuestStore::SetAchievements(std::vector<Achievement> list) {
    auto name = [](const Achievement& achievement) -> const std::string& { return achievement.name; };
    if (Merge(achievements, achievementsBefore, achievementsCleared, list, MaxAchievements, name))
        changed.Emit();
}

void QuestStore::SetPoints(int32_t points, int32_t possible) {
    if (points >= 0)
        achievementPoints = points;
    if (possible >= 0)
        possiblePoints = possible;
}

std::vector<Quest> QuestStore::GetQuests() const {
    std::vector<Quest> list;
    list.reserve(quests.size());
    for (const auto& entry : quests)
        list.push_back(entry.second);
    return list;
}

std::vector<Achievement> QuestStore::GetAchievements() const {
    std::vector<Achievement> list;
    list.reserve(achievements.size());
    for (const auto& entry : achievements)
        list.push_back(entry.second);
    return list;
}
