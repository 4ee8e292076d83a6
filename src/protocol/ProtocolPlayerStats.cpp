// The player's own figures, posted to the player store.
//  20 statistics
//  98 dungeon state
//  99 analyzer sessions
#include "engine/UnixTime.h"
#include "protocol/AnalyzerRecords.h"
#include "protocol/DungeonRecords.h"
#include "protocol/FieldBlock.h"
#include "protocol/HeldBytes.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "protocol/StatsBlocks.h"
#include "stores/ClientStores.h"
#include "stores/PlayerStore.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace {

// The statistics blocks by their mask bit.
namespace StatsBlock {
// ParseStats reads the blocks in the order of these bits, and StatsBlocks::operator() applies them
// by the same mask, so a new block needs a branch in both.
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
// Every bit up to Gold: 0x10000 shifted is 0x20000, less one 0x1FFFF. It is derived from the last
// block, so a block added after Gold must take its place here.
constexpr uint32_t Any = (Gold << 1) - 1;
} // namespace StatsBlock

// The rate comes as a whole number of hundredths: 150 means 1.5.
constexpr float RateHundredths = 100.0f;

namespace AnalyzerCommand {
constexpr int HuntSession = 0;
constexpr int HuntUpdate = 1;
constexpr int HuntEnd = 2;
constexpr int PartySession = 3;
constexpr int PartyUpdate = 4;
constexpr int PartyEnd = 5;
} // namespace AnalyzerCommand

// A whole session, whose tallies and members cost many times the bytes they take in the message
// (a party member of six bytes holds four series of sixty minutes, some 2 KB): work that waits
// states them.
struct HuntSessionWork {
    HuntAnalyzerSession session;

    void operator()(ClientStores& stores) const { stores.player.SetHuntSession(session); }
    // The names are counted in both the tally and the list of killed monsters, since each holds
    // its own strings. A looted item adds nothing beyond its entry, hence the zero.
    size_t HeldBytes() const {
        auto name = [](const auto& entry) { return TextBytes(entry.first); };
        return MapBytes(session.killedMonsters, name) + ListBytes(session.killedMonsterList, name) +
               MapBytes(session.lootedItems, [](const auto&) { return size_t{0}; }) +
               ListBytes(session.lootedItemList);
    }
};

struct PartySessionWork {
    PartyAnalyzerSession session;

    void operator()(ClientStores& stores) const { stores.player.SetPartySession(session); }
    // The name is the one part of a member stated on top of what ListBytes counts for the list
    // itself.
    size_t HeldBytes() const {
        return ListBytes(session.members,
                         [](const PartyAnalyzerMember& member) { return TextBytes(member.name); });
    }
};

// Reads eleven floats and ten bytes in message order, one statement each, so the statements must
// not be reordered. The unshown values have to be read too, or the fields after them would shift.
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
    stats.arealArrow = message.GetByte();
    stats.unshownByte1 = message.GetByte();
    stats.lootBoost = message.GetFloat();
    stats.goldBoost = message.GetByte();
    stats.unshownByte2 = message.GetByte();
    stats.healing = message.GetByte();
    return stats;
}


} // namespace

size_t StatsBlocks::HeldBytes() const {
    // A set's node holds the id, the link and (at most) a cached hash; its buckets are one list.
    constexpr size_t ConditionNodeBytes = sizeof(int32_t) + sizeof(void*) + sizeof(size_t) + BlockOverheadBytes;
    // With 8-byte pointers and sizes a node comes to 4 + 8 + 8 = 20 bytes plus the block overhead.
    // The buckets are counted apart from the ids, because a set can hold buckets while it has no
    // ids.
    return conditions.size() * ConditionNodeBytes + conditions.bucket_count() * sizeof(void*) + BlockOverheadBytes +
           TextBytes(pet.name);
}

// What only the Abilities window shows goes to the store's figures for it.
void StatsBlocks::operator()(ClientStores& stores) const {
    // The record is reused between messages, so a block whose bit is clear may hold figures of an
    // earlier message. Each block is therefore applied only under its own bit.
    PlayerStore& store = stores.player;
    AbilityFigures& figures = store.abilities;
    if (mask & StatsBlock::Health)
        store.SetHealth(health);
    if (mask & StatsBlock::Mana)
        store.SetMana(mana);
    if (mask & StatsBlock::Maximums) {
        figures.maxHealth = maxHealth;
        figures.maxMana = maxMana;
    }
    if (mask & StatsBlock::Level) {
        store.SetLevel(level);
        figures.bonusLevel = levelBonus;
    }
    if (mask & StatsBlock::Experience) {
        store.SetExperience(experience);
        figures.levelPercent = levelPercent;
    }
    if (mask & StatsBlock::ExperienceRate)
        figures.experienceRate = experienceRate;
    if (mask & StatsBlock::MagicLevel)
        figures.magicLevel = magicLevel;
    if (mask & StatsBlock::MagicLevelProgress) {
        figures.magicLevelBonus = magicLevelBonus;
        figures.magicLevelPercent = magicLevelPercent;
    }
    if (mask & StatsBlock::Skills)
        figures.skills = skills;
    if (mask & StatsBlock::Talents)
        store.SetTalents(talents, talentPoints, unspentTalentPoints);
    if (mask & StatsBlock::FreeTalentReset)
        store.SetFreeTalentReset(freeTalentReset);
    if (mask & StatsBlock::Stamina) {
        figures.stamina = stamina;
        figures.staminaState = staminaState;
        figures.staminaBonus = staminaBonus;
        figures.staminaSeconds = staminaSeconds;
        // Set with the first stamina block and not cleared here, so that a stamina of 0 can be
        // told from one that never came.
        figures.staminaKnown = true;
    }
    if (mask & StatsBlock::Vocation) {
        store.SetVocation(vocation, subclass);
        store.SetPremium(premium, premiumEnd);
    }
    if (mask & StatsBlock::Combat)
        store.SetCombatStatistics(combat);
    if (mask & StatsBlock::Pet) {
        // The conditions share the pet's bit and are handed over even when the set is empty, which
        // is how the last condition goes away.
        store.SetPet(pet);
        store.SetConditions(conditions);
    }
    if (mask & StatsBlock::Training) {
        figures.trainingState = trainingState;
        figures.trainingCap = trainingCap;
        figures.trainingPercent = trainingPercent;
    }
    if (mask & StatsBlock::Gold)
        store.SetGold(gold, carriedGold);
}

// u32 mask; per set bit from bit 0 up, that block's fields.
void Protocol::ParseStats(NetMessage& message) {
    // The protocol's own record is filled in place, so its strings and its set can reuse their
    // room. Only the mask is always overwritten; blocks not sent keep their old values, which the
    // mask hides. A mask of 3 is followed by just two u16, health and mana.
    StatsBlocks& blocks = statsBlocks;
    uint32_t mask = message.GetU32();
    blocks.mask = mask;
    if (mask & StatsBlock::Health)
        blocks.health = message.GetU16();
    if (mask & StatsBlock::Mana)
        blocks.mana = message.GetU16();
    // Blocks of more than one field are read as one run each.
    if (mask & StatsBlock::Maximums) {
        // The template argument is the run's size in bytes and must match the reads inside: two
        // u16 make 4.
        ReadFieldRun<4>(message, [&blocks](auto& in) {
            blocks.maxHealth = in.GetU16();
            blocks.maxMana = in.GetU16();
        });
    }
    if (mask & StatsBlock::Level) {
        ReadFieldRun<4>(message, [&blocks](auto& in) {
            blocks.level = in.GetU16();
            blocks.levelBonus = in.GetU16();
        });
    }
    if (mask & StatsBlock::Experience) {
        // Eight bytes of experience and one of percent make the 9.
        ReadFieldRun<9>(message, [&blocks](auto& in) {
            blocks.experience = in.GetU64();
            blocks.levelPercent = in.GetByte();
        });
    }
    // Unsigned, in single precision: 0xFFFFFFFF is a large rate, never a negative one.
    if (mask & StatsBlock::ExperienceRate)
        blocks.experienceRate = static_cast<float>(message.GetU32()) / RateHundredths;
    if (mask & StatsBlock::MagicLevel)
        blocks.magicLevel = message.GetU16();
    if (mask & StatsBlock::MagicLevelProgress) {
        blocks.magicLevelBonus = message.GetByte();
        blocks.magicLevelPercent = message.GetByte();
    }
    if (mask & StatsBlock::Skills) {
        // No count is sent: the size of the array decides how many entries are read, so it must
        // match what the server sends. The talents below work the same way.
        for (SkillEntry& skill : blocks.skills) {
            skill.level = message.GetU16();
            // The cast to a signed byte comes before the value is stored, so 0xFE is a bonus of -2
            // and not 254.
            skill.bonus = static_cast<int8_t>(message.GetByte());
            skill.percent = message.GetByte();
        }
    }
    if (mask & StatsBlock::Talents) {
        blocks.talentPoints = message.GetU16();
        blocks.unspentTalentPoints = message.GetU16();
        for (int32_t& level : blocks.talents)
            level = message.GetU16();
    }
    if (mask & StatsBlock::FreeTalentReset)
        blocks.freeTalentReset = message.GetByte() != 0;
    if (mask & StatsBlock::Stamina) {
        blocks.stamina = message.GetByte();
        // Kept in a local because the state as sent decides whether seconds follow; only
        // afterwards is it mapped for the store.
        int32_t state = message.GetByte();
        blocks.staminaBonus = message.GetByte();
        // A recovering state brings no seconds. Reading them anyway would eat the first four bytes
        // of whatever comes next.
        blocks.staminaSeconds = state == AbilityFigures::StaminaRecovering ? 0 : message.GetU32();
        // States past StaminaPaused are stored as 0.
        blocks.staminaState = state > AbilityFigures::StaminaPaused ? 0 : state;
    }
    if (mask & StatsBlock::Vocation) {
        blocks.vocation = message.GetByte();
        blocks.subclass = message.GetByte();
        blocks.premium = message.GetByte() != 0;
        // The end time is sent only with premium; otherwise 0 replaces the one left from an
        // earlier message.
        blocks.premiumEnd = blocks.premium ? message.GetU32() : 0;
    }
    if (mask & StatsBlock::Combat)
        blocks.combat = ReadCombatStatistics(message);
    if (mask & StatsBlock::Pet) {
        PetRecord& pet = blocks.pet;
        pet.kind = message.GetU16();
        message.ReadString(pet.name);
        pet.picksUpLoot = message.GetByte() != 0;
        pet.spawnsAtLogin = message.GetByte() != 0;
        pet.level = message.GetByte();
        pet.progress = message.GetByte();
        pet.tamingLevel = message.GetByte();
        pet.tamingProgress = message.GetByte();
        int count = message.GetU16();
        // The set is reused, so without this the ids of earlier messages would stay in it.
        // Repeated ids collapse: 5, 5, 7 leaves two conditions.
        blocks.conditions.clear();
        for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
            blocks.conditions.insert(message.GetU16());
    }
    if (mask & StatsBlock::Training) {
        // The cap and the percentage follow whatever the state is, so they are read before the
        // state is judged.
        int32_t state = message.GetByte();
        blocks.trainingCap = message.GetByte();
        blocks.trainingPercent = message.GetFloat();
        // Any state other than these two is stored as 0.
        blocks.trainingState =
            state == AbilityFigures::TrainingBoosting || state == AbilityFigures::TrainingGenerating ? state : 0;
    }
    if (mask & StatsBlock::Gold) {
        ReadFieldRun<16>(message, [&blocks](auto& in) {
            blocks.gold = in.GetU64();
            blocks.carriedGold = in.GetU64();
        });
    }
    // A mask of 0, or one with only bits above Gold such as 0x20000, posts nothing. The record is
    // passed by name, not moved, because the protocol fills it again for the next message.
    if (mask & StatsBlock::Any)
        host.PostToStores(blocks);
}

// The dungeon state record; stored with its arrival time, without an emit.
void Protocol::ParseDungeonState(NetMessage& message) {
    DungeonState state;
    ReadDungeonState(state, message);
    // The state is captured by value, since the work may run after this handler has returned.
    host.PostToStores([state](ClientStores& stores) {
        // A fresh timer each time: when the state is not active its fields stay at their defaults,
        // so the number, duration and kind of an earlier dungeon do not linger.
        DungeonTimer timer;
        if (state.active != 0) {
            timer.active = true;
            timer.number = state.a;
            timer.durationSeconds = state.b;
            timer.kind = state.c;
        }
        // Set for an inactive state too. This is in milliseconds while the duration is in seconds,
        // so a 90-second timer runs out at receivedAt + 90000.
        timer.receivedAt = UnixTimeMillis();
        stores.player.SetDungeonTimer(timer);
    });
}

// u8 sub-command: 0 a whole hunt session, 1 a hunt update, 2 the hunt ends, 3 a whole party
// session, 4 a party update, 5 the party session ends; any other: nothing follows.
void Protocol::ParseAnalyzer(NetMessage& message) {
    switch (message.GetByte()) {
    case AnalyzerCommand::HuntSession: {
        // The session is read straight into the work and then moved along with it, so its lists
        // and maps need no copy here. Unlike the statistics record, nothing is kept for the next
        // message.
        HuntSessionWork work;
        ReadHuntAnalyzerSession(work.session, message);
        host.PostToStores(std::move(work));
        break;
    }
    case AnalyzerCommand::HuntUpdate: {
        // Read before posting, because the work may run once the message is gone. Hunt and party
        // updates share one record layout; the sub-command alone decides which session the update
        // is applied to.
        AnalyzerUpdate update = ReadAnalyzerUpdate(message);
        host.PostToStores([update](ClientStores& stores) { stores.player.ApplyHuntUpdate(update); });
        break;
    }
    // The end of a session carries no fields, so the work captures nothing.
    case AnalyzerCommand::HuntEnd:
        host.PostToStores([](ClientStores& stores) { stores.player.EndHuntSession(); });
        break;
    case AnalyzerCommand::PartySession: {
        PartySessionWork work;
        ReadPartyAnalyzerSession(work.session, message);
        host.PostToStores(std::move(work));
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
    // An unknown sub-command posts nothing and leaves both sessions as they are.
    default:
        break;
    }
}
