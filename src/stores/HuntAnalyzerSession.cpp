/*
 * Feeds the server's amounts into five per-minute series and counts kills and looted items in two
 * bounded maps, from which the sorted lists of the report are built. Apply rebuilds just the list
 * whose tally took the change; whoever calls SetKilledMonster or SetLootedItem directly must call
 * SortTallies before GetReport shows it. Amounts go to the current minute of a series, and only
 * HasData moves that minute on, so it has to be called regularly for the hourly rates to follow
 * the clock.
 */
#include "stores/HuntAnalyzerSession.h"

#include <algorithm>

namespace {

namespace UpdateKind {
// Values of AnalyzerUpdate::kind. The first five take value as an amount, a killed monster uses
// only the name, and a looted item uses the id with value as the number looted.
constexpr uint8_t Loot = 0;
constexpr uint8_t Supplies = 1;
constexpr uint8_t Experience = 2;
constexpr uint8_t Damage = 3;
constexpr uint8_t Healing = 4;
constexpr uint8_t KilledMonster = 5;
constexpr uint8_t LootedItem = 6;
} // namespace UpdateKind

template <typename Key>
std::vector<std::pair<Key, int32_t>> SortedByCount(const std::map<Key, int32_t>& tally) {
    std::vector<std::pair<Key, int32_t>> list(tally.begin(), tally.end());
    // The map hands over its keys in ascending order and a stable sort keeps that order among
    // equal counts: bat 3, rat 3, wolf 5 becomes wolf, bat, rat.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

template <typename Key>
bool SetBounded(std::map<Key, int32_t>& tally, const Key& key, int32_t count, size_t limit) {
    auto found = tally.find(key);
    if (found != tally.end()) {
        found->second = count;
        return true;
    }
    // The limit stops new keys only; a key already in a full tally was updated above.
    if (tally.size() >= limit)
        return false;
    tally.emplace(key, count);
    return true;
}

// "  " count "x " name, one report line.
std::string TallyLine(int32_t count, const std::string& name) {
    std::string line = "  ";
    line += std::to_string(count);
    line += "x ";
    line += name;
    line += "\r\n";
    return line;
}

} // namespace

bool HuntAnalyzerSession::HasData(uint64_t now) {
    if (end != 0)
        return false;
    uint64_t minute = now / AnalyzerSeries::SecondsPerMinute;
    bool moved = false;
    // Advance stands left of the ||, so it runs for each series; the other way round, the first
    // move would short-circuit the rest and leave them a minute behind.
    for (AnalyzerSeries* series : {&experience, &damage, &healing, &loot, &supplies})
        moved = series->Advance(minute) || moved;
    return moved;
}

void HuntAnalyzerSession::Reset(uint64_t now) {
    start = now;
    end = 0;
    experience = {};
    damage = {};
    healing = {};
    killedMonsters.clear();
    lootedItems.clear();
    // The maps are empty by now, so this empties both lists as well.
    SortTallies();
}

void HuntAnalyzerSession::Apply(const AnalyzerUpdate& update) {
    switch (update.kind) {
    case UpdateKind::Loot:
        loot.Add(update.value);
        break;
    case UpdateKind::Supplies:
        supplies.Add(update.value);
        break;
    case UpdateKind::Experience:
        experience.Add(update.value);
        break;
    case UpdateKind::Damage:
        damage.Add(update.value);
        break;
    case UpdateKind::Healing:
        healing.Add(update.value);
        break;
    case UpdateKind::KilledMonster: {
        auto found = killedMonsters.find(update.name);
        int32_t count = found != killedMonsters.end() ? found->second : 0;
        // Each update adds one kill. The sum is unsigned because overflowing a signed count is
        // undefined. A refused new name leaves the tally as it was, so its list needs no rebuild.
        if (SetKilledMonster(update.name, static_cast<int32_t>(static_cast<uint32_t>(count) + 1u)))
            killedMonsterList = SortedByCount(killedMonsters);
        break;
    }
    case UpdateKind::LootedItem: {
        // The tally is keyed by the low 16 bits of the id.
        auto item = static_cast<uint16_t>(update.id);
        auto found = lootedItems.find(item);
        uint32_t count = found != lootedItems.end() ? static_cast<uint32_t>(found->second) : 0u;
        // Adds the low 32 bits of the value: 3 held and 2 more looted are stored as 5.
        if (SetLootedItem(item, static_cast<int32_t>(count + static_cast<uint32_t>(update.value))))
            lootedItemList = SortedByCount(lootedItems);
        break;
    }
    // An unknown kind changes nothing.
    default:
        break;
    }
}

bool HuntAnalyzerSession::SetKilledMonster(const std::string& name, int32_t count) {
    return SetBounded(killedMonsters, name, count, MaxKilledMonsterKinds);
}

bool HuntAnalyzerSession::SetLootedItem(uint16_t item, int32_t count) {
    return SetBounded(lootedItems, item, count, MaxLootedItemKinds);
}

void HuntAnalyzerSession::SortTallies() {
    killedMonsterList = SortedByCount(killedMonsters);
    lootedItemList = SortedByCount(lootedItems);
}

std::string HuntAnalyzerSession::GetReport(const std::function<std::string(int)>& itemName, uint64_t now) const {
    // With end set, PerHour measures up to the end and ignores now.
    auto rate = [&](const AnalyzerSeries& series) { return FormatReportAmount(series.PerHour(start, end, now)); };
    std::string report = ReportHeader(now);
    report += "Raw XP Gain: " + FormatReportAmount(experience.total) + "\r\n";
    report += "XP Gain: " + FormatReportAmount(experience.total) + "\r\n";
    report += "Raw XP/h: " + rate(experience) + "\r\n";
    report += "XP/h: " + rate(experience) + "\r\n";
    report += "Loot: " + FormatReportAmount(loot.total) + "\r\n";
    report += "Supplies: " + FormatReportAmount(supplies.total) + "\r\n";
    // The unsigned difference wraps and the cast turns it into a negative number: loot 100 and
    // supplies 250 give -150.
    report += "Balance: " + FormatReportNumber(static_cast<int64_t>(loot.total - supplies.total)) + "\r\n";
    report += "Damage: " + FormatReportAmount(damage.total) + "\r\n";
    report += "Damage/h: " + rate(damage) + "\r\n";
    report += "Healing: " + FormatReportAmount(healing.total) + "\r\n";
    report += "Healing/h: " + rate(healing) + "\r\n";
    report += "Killed Monsters:\r\n";
    // Read from the sorted list rather than the map, so the highest count comes first.
    for (const auto& [name, count] : killedMonsterList)
        report += TallyLine(count, name);
    report += "Looted Items:\r\n";
    for (const auto& [item, count] : lootedItemList)
        report += TallyLine(count, itemName(item));
    report += "Game: Talvrin Online\r\n";
    return report;
}
