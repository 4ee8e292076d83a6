#include "stores/QuestStore.h"

namespace {

// The map a listener last saw: the one a Clear emptied, or the current one.
template <typename Map>
Map TakeBaseline(std::optional<Map>& beforeClear, const Map& current) {
    Map baseline = beforeClear ? std::move(*beforeClear) : current;
    beforeClear.reset();
    return baseline;
}

} // namespace

void QuestStore::Clear() {
    if (!questsBeforeClear)
        questsBeforeClear = std::move(quests);
    if (!achievementsBeforeClear)
        achievementsBeforeClear = std::move(achievements);
    quests.clear();
    achievements.clear();
}

void QuestStore::SetQuests(const std::vector<Quest>& list) {
    auto baseline = TakeBaseline(questsBeforeClear, quests);
    for (const Quest& quest : list) {
        auto found = quests.find(quest.questId);
        if (found != quests.end())
            found->second = quest;
        else if (quests.size() < MaxQuests)
            quests.emplace(quest.questId, quest);
    }
    if (quests != baseline)
        changed.Emit();
}

void QuestStore::SetAchievements(const std::vector<Achievement>& list) {
    auto baseline = TakeBaseline(achievementsBeforeClear, achievements);
    for (const Achievement& achievement : list) {
        auto found = achievements.find(achievement.name);
        if (found != achievements.end())
            found->second = achievement;
        else if (achievements.size() < MaxAchievements)
            achievements.emplace(achievement.name, achievement);
    }
    if (achievements != baseline)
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
