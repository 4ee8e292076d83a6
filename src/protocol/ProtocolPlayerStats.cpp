// The player's own figures, posted to the player store.
//  20 statistics
//  98 dungeon state
//  99 analyzer sessions
#include "engine/UnixTime.h"
#include "protocol/AnalyzerRecords.h"
#include "protocol/DungeonRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/PlayerStore.h"

namespace {

// The statistics blocks by their mask bit.
namespace StatsBlock {
constexpr uint32_t Health = 1u << 0;
constexpr uint32_t Mana = 1u << 1;
constexpr uint32_t Maximums = 1u << 2;
constexpr uint32_t Level = 1u << 3;
constexpr uint32_t Experience = 1u << 4;
constexpr uint32_t ExperienceRate = 1u << 5;
constexpr uint32_t MagicLevel = 1u << 6;
constexpr uint32_t MagicLevelProgress = 1u << 7;
constexpr uint32_t Skills = 1u << 8;
constexpr uint32_t Talents = 1u << 9;
constexpr uint32_t FreeTalentReset = 1u << 10;
constexpr uint32_t Stamina = 1u << 11;
constexpr uint32_t Vocation = 1u << 12;
constexpr uint32_t Combat = 1u << 13;
constexpr uint32_t Pet = 1u << 14;
constexpr uint32_t Training = 1u << 15;
constexpr uint32_t Gold = 1u << 16;
} // namespace StatsBlock

constexpr float RateHundredths = 100.0f;

namespace AnalyzerCommand {
constexpr int HuntSession = 0;
constexpr int HuntUpdate = 1;
constexpr int HuntEnd = 2;
constexpr int PartySession = 3;
constexpr int PartyUpdate = 4;
constexpr int PartyEnd = 5;
} // namespace AnalyzerCommand

CombatStatistics ReadCombatStatistics(NetMessage& message) {
    CombatStatistics stats;
    stats.attack = message.GetFloat();
    stats.defense = message.GetFloat();
    stats.magicResistance = message.GetFloat();
    stats.physicalResistance = message.GetFloat();
    stats.criticalHitBoost = message.GetByte();
    stats.criticalHitExpertise = message.GetFloat();
    stats.healthSteal = message.GetFloat();
    stats.unshownFloat1 = message.GetFloat();
    stats.manaSteal = message.GetByte();
    stats.speedBoost = message.GetByte();
    stats.dodge = message.GetFloat();
    stats.baseDodge = message.GetFloat();
    stats.unshownFloat2 = message.GetFloat();
    stats.experienceBoost = message.GetByte();
    stats.staminaBoost = message.GetByte();
    stats.unshownByte1 = message.GetByte();
    stats.lootBoost = message.GetFloat();
    stats.goldBoost = message.GetByte();
    stats.unshownByte2 = message.GetByte();
    stats.arealArrow = message.GetByte();
    stats.healing = message.GetByte();
    return stats;
}

} // namespace

// u32 mask; per set bit from bit 0 up, that block's fields. Each block is posted as one piece of
// work, in bit order; what only the Abilities window shows goes to the store's figures for it.
void Protocol::ParseStats(NetMessage& message) {
    uint32_t mask = message.GetU32();
    // Each block's work is handed over as it is: no std::function is built for work that runs at once.
    auto post = [this](auto work) {
        host.PostToStores([work = std::move(work)](ClientStores& stores) { work(stores.player); });
    };
    auto postFigures = [&post](auto work) {
        post([work = std::move(work)](PlayerStore& store) { work(store.abilities); });
    };
    if (mask & StatsBlock::Health) {
        int32_t health = message.GetU16();
        post([health](PlayerStore& store) { store.SetHealth(health); });
    }
    if (mask & StatsBlock::Mana) {
        int32_t mana = message.GetU16();
        post([mana](PlayerStore& store) { store.SetMana(mana); });
    }
    if (mask & StatsBlock::Maximums) {
        int32_t maxHealth = message.GetU16();
        int32_t maxMana = message.GetU16();
        postFigures([maxHealth, maxMana](AbilityFigures& figures) {
            figures.maxHealth = maxHealth;
            figures.maxMana = maxMana;
        });
    }
    if (mask & StatsBlock::Level) {
        int32_t level = message.GetU16();
        int32_t bonus = message.GetU16();
        post([level, bonus](PlayerStore& store) {
            store.SetLevel(level);
            store.abilities.bonusLevel = bonus;
        });
    }
    if (mask & StatsBlock::Experience) {
        uint64_t experience = message.GetU64();
        int32_t percent = message.GetByte();
        post([experience, percent](PlayerStore& store) {
            store.SetExperience(experience);
            store.abilities.levelPercent = percent;
        });
    }
    if (mask & StatsBlock::ExperienceRate) {
        // Unsigned, in single precision: 0xFFFFFFFF is a large rate, never a negative one.
        float rate = static_cast<float>(message.GetU32()) / RateHundredths;
        postFigures([rate](AbilityFigures& figures) { figures.experienceRate = rate; });
    }
    if (mask & StatsBlock::MagicLevel) {
        int32_t magicLevel = message.GetU16();
        postFigures([magicLevel](AbilityFigures& figures) { figures.magicLevel = magicLevel; });
    }
    if (mask & StatsBlock::MagicLevelProgress) {
        int32_t bonus = message.GetByte();
        int32_t percent = message.GetByte();
        postFigures([bonus, percent](AbilityFigures& figures) {
            figures.magicLevelBonus = bonus;
            figures.magicLevelPercent = percent;
        });
    }
    if (mask & StatsBlock::Skills) {
        std::array<SkillEntry, AbilityFigures::SkillCount> skills{};
        for (SkillEntry& skill : skills) {
            skill.level = message.GetU16();
            skill.bonus = static_cast<int8_t>(message.GetByte());
            skill.percent = message.GetByte();
        }
        postFigures([skills](AbilityFigures& figures) { figures.skills = skills; });
    }
    if (mask & StatsBlock::Talents) {
        int32_t points = message.GetU16();
        int32_t unspent = message.GetU16();
        PlayerStore::TalentLevels levels{};
        for (int32_t& level : levels)
            level = message.GetU16();
        post([levels, points, unspent](PlayerStore& store) { store.SetTalents(levels, points, unspent); });
    }
    if (mask & StatsBlock::FreeTalentReset) {
        bool free = message.GetByte() != 0;
        post([free](PlayerStore& store) { store.SetFreeTalentReset(free); });
    }
    if (mask & StatsBlock::Stamina) {
        int32_t stamina = message.GetByte();
        int32_t state = message.GetByte();
        int32_t bonus = message.GetByte();
        uint32_t seconds = state == AbilityFigures::StaminaRecovering ? 0 : message.GetU32();
        if (state > AbilityFigures::StaminaPaused)
            state = 0;
        postFigures([stamina, state, bonus, seconds](AbilityFigures& figures) {
            figures.stamina = stamina;
            figures.staminaState = state;
            figures.staminaBonus = bonus;
            figures.staminaSeconds = seconds;
        });
    }
    if (mask & StatsBlock::Vocation) {
        int32_t vocation = message.GetByte();
        int32_t subclass = message.GetByte();
        bool premium = message.GetByte() != 0;
        uint32_t premiumEnd = premium ? message.GetU32() : 0;
        post([=](PlayerStore& store) {
            store.SetVocation(vocation, subclass);
            store.SetPremium(premium, premiumEnd);
        });
    }
    if (mask & StatsBlock::Combat) {
        CombatStatistics stats = ReadCombatStatistics(message);
        post([stats](PlayerStore& store) { store.SetCombatStatistics(stats); });
    }
    if (mask & StatsBlock::Pet) {
        PetRecord pet;
        pet.kind = message.GetU16();
        pet.name = message.GetString();
        pet.picksUpLoot = message.GetByte() != 0;
        pet.spawnsAtLogin = message.GetByte() != 0;
        pet.level = message.GetByte();
        pet.progress = message.GetByte();
        pet.tamingLevel = message.GetByte();
        pet.tamingProgress = message.GetByte();
        int count = message.GetU16();
        std::unordered_set<int32_t> conditions;
        for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
            conditions.insert(message.GetU16());
        post([pet = std::move(pet), conditions = std::move(conditions)](PlayerStore& store) {
            store.SetPet(pet);
            store.SetConditions(conditions);
        });
    }
    if (mask & StatsBlock::Training) {
        int32_t state = message.GetByte();
        int32_t cap = message.GetByte();
        float percent = message.GetFloat();
        if (state != AbilityFigures::TrainingBoosting && state != AbilityFigures::TrainingGenerating)
            state = 0;
        postFigures([state, cap, percent](AbilityFigures& figures) {
            figures.trainingState = state;
            figures.trainingCap = cap;
            figures.trainingPercent = percent;
        });
    }
    if (mask & StatsBlock::Gold) {
        uint64_t total = message.GetU64();
        uint64_t bank = message.GetU64();
        post([total, bank](PlayerStore& store) { store.SetGold(total, bank); });
    }
}

// The dungeon state record; stored with its arrival time, without an emit.
void Protocol::ParseDungeonState(NetMessage& message) {
    DungeonState state;
    ReadDungeonState(state, message);
    host.PostToStores([state](ClientStores& stores) {
        DungeonTimer timer;
        if (state.active != 0) {
            timer.active = true;
            timer.number = state.a;
            timer.durationSeconds = state.b;
            timer.kind = state.c;
        }
        timer.receivedAt = UnixTimeMillis();
        stores.player.SetDungeonTimer(timer);
    });
}

// u8 sub-command: 0 a whole hunt session, 1 a hunt update, 2 the hunt ends, 3 a whole party
// session, 4 a party update, 5 the party session ends; any other: nothing follows.
void Protocol::ParseAnalyzer(NetMessage& message) {
    switch (message.GetByte()) {
    case AnalyzerCommand::HuntSession: {
        HuntAnalyzerSession session;
        ReadHuntAnalyzerSession(session, message);
        host.PostToStores([session](ClientStores& stores) { stores.player.SetHuntSession(session); });
        break;
    }
    case AnalyzerCommand::HuntUpdate: {
        AnalyzerUpdate update = ReadAnalyzerUpdate(message);
        host.PostToStores([update](ClientStores& stores) { stores.player.ApplyHuntUpdate(update); });
        break;
    }
    case AnalyzerCommand::HuntEnd:
        host.PostToStores([](ClientStores& stores) { stores.player.EndHuntSession(); });
        break;
    case AnalyzerCommand::PartySession: {
        PartyAnalyzerSession session;
        ReadPartyAnalyzerSession(session, message);
        host.PostToStores([session](ClientStores& stores) { stores.player.SetPartySession(session); });
        break;
    }
    case AnalyzerCommand::PartyUpdate: {
        AnalyzerUpdate update = ReadAnalyzerUpdate(message);
        host.PostToStores([update](ClientStores& stores) { stores.player.ApplyPartyUpdate(update); });
        break;
    }
    case AnalyzerCommand::PartyEnd:
        host.PostToStores([](ClientStores& stores) { stores.player.EndPartySession(); });
        break;
    default:
        break;
    }
}
