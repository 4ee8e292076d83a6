#include "stores/QuestStore.h"

#include <utility>

namespace {

// Takes a node the store kept for its room when there is one, else makes one.
template <typename Map, typename Key, typename Value>
void Insert(Map& map, std::vector<typename Map::node_type>& spare, const Key& key, const Value& value) {
    if (spare.empty()) {
        map.emplace(key, value);
        return;
    }
    typename Map::node_type node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    node.mapped() = value;
    map.insert(std::move(node));
}

// Whether the entries, copied into the emptied map, would give `before` again: each is there
// with its value and no key comes twice. Answered only for short lists, by comparing keys in
// pairs; a message mostly repeats the few entries of the last.
template <typename Map, typename List, typename KeyOf>
bool RefillsAsBefore(const Map& before, const List& list, KeyOf keyOf) {
    constexpr size_t ShortList = 8;
    if (list.size() != before.size() || list.size() > ShortList)
        return false;
    for (size_t i = 0; i < list.size(); ++i) {
        auto found = before.find(keyOf(list[i]));
        if (found == before.end() || !(found->second == list[i]))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (keyOf(list[j]) == keyOf(list[i]))
                return false;
    }
    return true;
}

// Copies the entries into the map by key, up to `most` entries, and answers whether the map now
// differs from what listeners saw: `before` when `cleared`, else the map as it was. The nodes of
// what listeners saw are then kept in `spare`, at most `most` of them, for the next entries.
template <typename Map, typename List, typename KeyOf>
bool Merge(Map& current, Map& before, bool& cleared, std::vector<typename Map::node_type>& spare, const List& list,
           size_t most, KeyOf keyOf) {
    // A cleared store refilled with what it held takes its entries back whole.
    if (cleared && current.empty() && RefillsAsBefore(before, list, keyOf)) {
        current.swap(before);
        cleared = false;
        return false;
    }
    if (!cleared)
        before = current;
    for (const auto& entry : list) {
        auto found = current.find(keyOf(entry));
        if (found != current.end())
            found->second = entry;
        else if (current.size() < most)
            Insert(current, spare, keyOf(entry), entry);
    }
    bool differs = current != before;
    while (!before.empty() && spare.size() < most)
        spare.push_back(before.extract(before.begin()));
    before.clear();
    cleared = false;
    return differs;
}

// What listeners see of a map a Clear emptied, once the other map emits, is the empty map: it, not
// what the map held before, is what the next Set compares against.
template <typename Map>
void ForgetBefore(Map& before, bool& cleared, std::vector<typename Map::node_type>& spare, size_t most) {
    if (!cleared)
        return;
    while (!before.empty() && spare.size() < most)
        spare.push_back(before.extract(before.begin()));
    before.clear();
    cleared = false;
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
    // Mostly empty already: a clear of an empty map still wipes its buckets.
    if (!quests.empty())
        quests.clear();
    if (!achievements.empty())
        achievements.clear();
}

void QuestStore::SetQuests(const std::vector<Quest>& list) {
    auto id = [](const Quest& quest) { return quest.questId; };
    if (Merge(quests, questsBefore, questsCleared, spareQuests, list, MaxQuests, id)) {
        ForgetBefore(achievementsBefore, achievementsCleared, spareAchievements, MaxAchievements);
        changed.Emit();
    }
}

void QuestStore::SetAchievements(const std::vector<Achievement>& list) {
    auto name = [](const Achievement& achievement) -> const std::string& { return achievement.name; };
    if (Merge(achievements, achievementsBefore, achievementsCleared, spareAchievements, list, MaxAchievements,
              name)) {
        ForgetBefore(questsBefore, questsCleared, spareQuests, MaxQuests);
        changed.Emit();
    }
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
