#pragma once
#include "stores/AnalyzerSession.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A hunt alone: experience, damage, healing, loot and supplies, and tallies of the monsters
// killed and the items looted, each also as a list sorted by count, highest first.
//
// Bounds: at most MaxKilledMonsterKinds monster names and MaxLootedItemKinds item ids are kept;
// counts for further ones are dropped, so no server can grow the tallies (or the work of
// re-sorting them after each update) without limit.
class HuntAnalyzerSession : public AnalyzerSession, public ProfitAnalyzer {
public:
    static constexpr size_t MaxKilledMonsterKinds = 500;
    static constexpr size_t MaxLootedItemKinds = 500;

    bool HasData(uint64_t now) override;
    void Reset(uint64_t now) override;
    void Apply(const AnalyzerUpdate& update) override;
    std::string GetReport(const std::function<std::string(int)>& itemName, uint64_t now) const override;

    // Sets one tally entry (a repeated key keeps the last count); false when the tally is full.
    bool SetKilledMonster(const std::string& name, int32_t count);
    bool SetLootedItem(uint16_t item, int32_t count);
    // Rebuilds both sorted lists from the tallies.
    void SortTallies();

    AnalyzerSeries experience;
    AnalyzerSeries damage;
    AnalyzerSeries healing;
    std::map<std::string, int32_t> killedMonsters;
    std::vector<std::pair<std::string, int32_t>> killedMonsterList;
    std::map<uint16_t, int32_t> lootedItems;
    std::vector<std::pair<uint16_t, int32_t>> lootedItemList;
};
