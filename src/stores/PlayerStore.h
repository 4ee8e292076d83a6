#pragma once
#include "stores/ChangeSignal.h"
#include "stores/HuntAnalyzerSession.h"
#include "stores/PartyAnalyzerSession.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

// The combat figures of the statistics message, in its order; the unnamed ones no window shows.
struct CombatStatistics {
    float attack = 0;
    float defense = 0;
    float magicResistance = 0;
    float physicalResistance = 0;
    int32_t criticalHitBoost = 0;
    float criticalHitExpertise = 0;
    float healthSteal = 0;
    float unshownFloat1 = 0;
    int32_t manaSteal = 0;
    int32_t speedBoost = 0;
    float dodge = 0;
    float baseDodge = 0;
    float unshownFloat2 = 0;
    int32_t experienceBoost = 0;
    int32_t staminaBoost = 0;
    int32_t arealArrow = 0;
    int32_t unshownByte1 = 0;
    float lootBoost = 0;
    int32_t goldBoost = 0;
    int32_t unshownByte2 = 0;
    int32_t healing = 0;

    bool operator==(const CombatStatistics&) const = default;
};

// The player's pet; an empty name means no pet.
struct PetRecord {
    int32_t kind = 0;
    std::string name;
    bool picksUpLoot = false;
    bool spawnsAtLogin = false;
    int32_t level = 0;
    int32_t progress = 0;
    int32_t tamingLevel = 0;
    int32_t tamingProgress = 0;

    bool operator==(const PetRecord&) const = default;
};

// The dungeon countdown; all zero while inactive.
struct DungeonTimer {
    bool active = false;
    int32_t number = 0;
    int32_t durationSeconds = 0;
    int32_t kind = 0;
    // UnixTimeMillis when the state arrived.
    int64_t receivedAt = 0;

    bool operator==(const DungeonTimer&) const = default;
};

// One row of the Abilities window's skill table.
struct SkillEntry {
    int32_t level = 0;
    int32_t percent = 0;
    int32_t bonus = 0;

    bool operator==(const SkillEntry&) const = default;
};

// The figures that only the "Abilities" window shows, kept for it as the statistics message
// leaves them; stored without an emit, since the window reads them whenever it draws.
struct AbilityFigures {
    // The skills in the statistics message's order; the unshown one is kept, not drawn.
    enum Skill { Melee, Distance, Defending, Fishing, Gathering, Unshown, Brewing, SkillCount };
    // Stamina states: recovering (no regeneration time) once experience stops, paused (the
    // highest); any other regenerates.
    static constexpr int StaminaRecovering = 1;
    static constexpr int StaminaPaused = 3;
    // The training states kept: boosting skills, generating training boost time.
    static constexpr int TrainingBoosting = 1;
    static constexpr int TrainingGenerating = 2;

    int32_t maxHealth = 0;
    int32_t maxMana = 0;
    int32_t bonusLevel = 0;
    int32_t levelPercent = 0;
    float experienceRate = 1.0f;
    int32_t magicLevel = 0;
    int32_t magicLevelBonus = 0;
    int32_t magicLevelPercent = 0;
    std::array<SkillEntry, SkillCount> skills{};
    int32_t stamina = 0;
    // 0 to StaminaPaused.
    int32_t staminaState = 0;
    int32_t staminaBonus = 0;
    uint32_t staminaSeconds = 0;
    // Whether a stamina block has come: until then the window cannot tell a running boost from
    // a paused one.
    bool staminaKnown = false;
    // 0, TrainingBoosting or TrainingGenerating.
    int32_t trainingState = 0;
    float trainingPercent = 0;
    int32_t trainingCap = 0;

    bool operator==(const AbilityFigures&) const = default;
};

// The local player's numbers that windows show: filled only by the server (statistics, dungeon
// state and analyzer messages), read directly by windows. Every setter stores its values and
// emits the signal only when they differ from what was held; the combat statistics, the free
// talent reset, the premium time, the Abilities window's figures and the dungeon timer are stored
// without an emit, and the analyzer sessions are polled by their windows. Main thread only.
//
// Bounds: the condition set holds 16-bit item ids, so at most 65,536 entries; the sessions keep
// their own bounds.
class PlayerStore {
public:
    static constexpr int TalentCount = 30;
    using TalentLevels = std::array<int32_t, TalentCount>;

    void SetHealth(int32_t value);
    void SetMana(int32_t value);
    void SetLevel(int32_t value);
    void SetExperience(uint64_t value);
    void SetTalents(const TalentLevels& levels, int32_t points, int32_t unspent);
    void SetFreeTalentReset(bool value) { freeTalentReset = value; }
    void SetVocation(int32_t newVocation, int32_t newSubclass);
    void SetPremium(bool active, uint32_t endTime);
    void SetCombatStatistics(const CombatStatistics& value) { combat = value; }
    void SetPet(PetRecord record);
    // Replaces the conditions; emits when the set changed, after the pet so that the pet's
    // listeners still see the previous set.
    void SetConditions(std::unordered_set<int32_t> ids);
    bool HasCondition(int32_t id) const { return conditions.contains(id); }
    // All the player's gold, and the part of it carried; the rest is in the bank.
    void SetGold(uint64_t total, uint64_t carried);
    void SetDungeonTimer(const DungeonTimer& timer) { dungeonTimer = timer; }

    // The hunt session becomes a copy of the given one (created when absent).
    void SetHuntSession(const HuntAnalyzerSession& session);
    // Applies an update to the hunt session, created empty first when absent.
    void ApplyHuntUpdate(const AnalyzerUpdate& update);
    void EndHuntSession() { huntSession.reset(); }
    void SetPartySession(const PartyAnalyzerSession& session);
    void ApplyPartyUpdate(const AnalyzerUpdate& update);
    void EndPartySession() { partySession.reset(); }

    ChangeSignal changed;
    int32_t level = 0;
    int32_t health = 0;
    int32_t mana = 0;
    uint64_t experience = 0;
    TalentLevels talentLevels{};
    int32_t talentPoints = 0;
    int32_t unspentTalentPoints = 0;
    int32_t vocation = 0;
    int32_t subclass = 0;
    bool freeTalentReset = false;
    CombatStatistics combat;
    AbilityFigures abilities;
    std::unordered_set<int32_t> conditions;
    PetRecord pet;
    bool premiumActive = false;
    // Unix seconds at which the premium time ends; 0 without premium.
    uint32_t premiumEnd = 0;
    DungeonTimer dungeonTimer;
    uint64_t goldTotal = 0;
    uint64_t carriedGold = 0;
    std::unique_ptr<HuntAnalyzerSession> huntSession;
    std::unique_ptr<PartyAnalyzerSession> partySession;

private:
    // Stores the value and emits when it differs.
    template <typename T>
    void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        changed.Emit();
    }
};
