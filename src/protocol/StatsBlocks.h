#pragma once
#include "stores/PlayerStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

struct ClientStores;

// The blocks of one statistics message, read whole and applied to the player store in one piece
// of work, block by block in bit order: the same calls and emits as one piece per block, without
// a hand-over each. The protocol keeps one from message to message, as statistics come often: a
// message sets the mask and every field of the blocks it names, and only those are applied.
struct StatsBlocks {
    uint32_t mask = 0;
    int32_t health = 0;
    int32_t mana = 0;
    int32_t maxHealth = 0;
    int32_t maxMana = 0;
    int32_t level = 0;
    int32_t levelBonus = 0;
    uint64_t experience = 0;
    int32_t levelPercent = 0;
    float experienceRate = 0;
    int32_t magicLevel = 0;
    int32_t magicLevelBonus = 0;
    int32_t magicLevelPercent = 0;
    std::array<SkillEntry, AbilityFigures::SkillCount> skills{};
    int32_t talentPoints = 0;
    int32_t unspentTalentPoints = 0;
    PlayerStore::TalentLevels talents{};
    bool freeTalentReset = false;
    int32_t stamina = 0;
    int32_t staminaState = 0;
    int32_t staminaBonus = 0;
    uint32_t staminaSeconds = 0;
    int32_t vocation = 0;
    int32_t subclass = 0;
    bool premium = false;
    uint32_t premiumEnd = 0;
    CombatStatistics combat;
    PetRecord pet;
    std::unordered_set<int32_t> conditions;
    int32_t trainingState = 0;
    int32_t trainingCap = 0;
    float trainingPercent = 0;
    uint64_t gold = 0;
    uint64_t carriedGold = 0;

    void operator()(ClientStores& stores) const;
    // What the blocks hold on the heap, when they wait for the game screen: a message of about
    // 33,000 condition ids holds a node for each.
    size_t HeldBytes() const;
};
