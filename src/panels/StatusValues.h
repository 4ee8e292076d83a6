#pragma once
#include <array>
#include <cstdint>

// One skill of the statistics message: level, progress to the next level in percent, and the
// bonus equipment adds (negative for a malus).
struct SkillValue {
    int32_t level = 0;
    int32_t percent = 0;
    int32_t bonus = 0;
};

// The figures of the statistics message that only the "Abilities" window keeps; each block of
// the message replaces its own values and leaves the others.
struct StatusValues {
    // The skills in the message's order.
    enum Skill { Melee, Distance, Defending, Fishing, Gathering, Unshown, Brewing, SkillCount };
    // Stamina states: recovering once experience stops, paused; any other regenerates.
    static constexpr int StaminaRecovering = 1;
    static constexpr int StaminaPaused = 3;
    // The training state while training boost time is generated.
    static constexpr int TrainingGenerating = 2;

    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t mana = 0;
    int32_t maxMana = 0;
    int32_t level = 0;
    // Shown in brackets after the level when at least 1.
    int32_t levelExtra = 0;
    int32_t levelPercent = 0;
    uint64_t experience = 0;
    float experienceRate = 1.0f;
    int32_t magicLevel = 0;
    int32_t magicLevelBonus = 0;
    int32_t magicLevelPercent = 0;
    std::array<SkillValue, SkillCount> skills{};
    int32_t staminaPercent = 0;
    int32_t staminaState = 0;
    int32_t staminaBonus = 0;
    int32_t staminaSeconds = 0;
    int32_t trainingState = 0;
    float trainingValue = 0;
    int32_t trainingCap = 0;
};
