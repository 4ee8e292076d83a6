// Server opcode 80, the bestiary, posted to the library store. A u8 sub-command:
//  0 full load: the four lookup tables, then a monster list
//  1 progress of known monsters
//  2 a further monster list page
//  3 the kill counts of one monster
//  4 the rotating boost
// Monster lists and progress run until their terminator id or the end of the message.
#include "engine/UnixTime.h"
#include "protocol/HeldBytes.h"
#include "protocol/OutfitCodec.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/LibraryStore.h"

namespace {

namespace BestiaryCommand {
constexpr int FullLoad = 0;
constexpr int Progress = 1;
constexpr int Page = 2;
constexpr int Kills = 3;
constexpr int RotatingBoost = 4;
} // namespace BestiaryCommand

constexpr uint16_t ListEnd = 0xFFFF;
constexpr uint16_t PageEnd = 0xFFFE;

namespace KillFlag {
constexpr int Total = 0x1;
constexpr int Enraged = 0x2;
constexpr int Elite = 0x4;
} // namespace KillFlag

int32_t Low32(uint64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::string Cut(std::string text) {
    if (text.size() > LibraryLimits::MaxCopiedText)
        text.resize(LibraryLimits::MaxCopiedText);
    return text;
}

struct KillCounts {
    int32_t total = 0;
    int32_t enraged = 0;
    int32_t elite = 0;
};

KillCounts ReadKillCounts(NetMessage& message) {
    int flags = message.GetByte();
    KillCounts counts;
    if (flags & KillFlag::Total)
        counts.total = Low32(message.GetVarint());
    if (flags & KillFlag::Enraged)
        counts.enraged = Low32(message.GetVarint());
    if (flags & KillFlag::Elite)
        counts.elite = Low32(message.GetVarint());
    return counts;
}

// u8 kind; u8 p; p x {u16 price kind; varint one hour; varint two hours}; u32 seconds left; u32
// cooldown seconds left. The times become Unix seconds from `now`.
MonsterPlayerBoost ReadBoost(NetMessage& message, const BestiaryTables& tables, uint32_t now) {
    MonsterPlayerBoost boost;
    boost.kind = message.GetByte();
    BoostKindText text = tables.boostKinds.Get(boost.kind);
    boost.name = Cut(text.name);
    boost.description = Cut(text.text);
    int prices = message.GetByte();
    for (int i = 0; i < prices && message.GetRemaining() > 0; ++i) {
        PriceKind kind = tables.priceKinds.Get(message.GetU16());
        BoostPrice price;
        price.currencyItem = kind.value1;
        price.offset = static_cast<int32_t>(kind.value2);
        price.unused = static_cast<int32_t>(kind.value3);
        price.oneHour = Low32(message.GetVarint());
        price.twoHours = Low32(message.GetVarint());
        if (boost.prices.size() < LibraryLimits::MaxPrices)
            boost.prices.push_back(price);
    }
    boost.activeUntil = now + message.GetU32();
    boost.cooldownUntil = now + message.GetU32();
    return boost;
}

void ReadBoosts(NetMessage& message, const BestiaryTables& tables, uint32_t now, MonsterInfo& monster) {
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MonsterPlayerBoost boost = ReadBoost(message, tables, now);
        if (monster.boosts.size() < LibraryLimits::MaxBoosts)
            monster.boosts.push_back(std::move(boost));
    }
}

// One monster after its id: u8 class; 6 varints; outfit; u8 n loot {u16 item; u8 class; u8; u8;
// varint counter}; 3 varint kill thresholds; boosts.
MonsterInfo ReadMonster(NetMessage& message, uint16_t id, const BestiaryTables& tables, uint32_t now) {
    MonsterInfo monster;
    monster.name = tables.monsterNames.Get(id);
    monster.category = Cut(tables.monsterClasses.Get(message.GetByte()));
    for (int32_t* value : {&monster.health, &monster.experience, &monster.defenseMin, &monster.defenseMax,
                           &monster.damageMin, &monster.damageMax})
        *value = Low32(message.GetVarint());
    ReadOutfit(monster.look, message);
    int loot = message.GetByte();
    for (int i = 0; i < loot && message.GetRemaining() > 0; ++i) {
        MonsterLoot entry;
        entry.itemId = message.GetU16();
        entry.rarity = message.GetByte();
        entry.value2 = message.GetByte();
        entry.value3 = message.GetByte();
        entry.counter = static_cast<int64_t>(message.GetVarint());
        monster.loot.push_back(entry);
    }
    monster.killsToUnlock = Low32(message.GetVarint());
    monster.killsToFamiliar = Low32(message.GetVarint());
    monster.killsToMaster = Low32(message.GetVarint());
    ReadBoosts(message, tables, now, monster);
    return monster;
}

void ReadTables(NetMessage& message, BestiaryTables& tables) {
    tables.boostKinds.Clear();
    int boostKinds = message.GetByte();
    for (int i = 0; i < boostKinds && message.GetRemaining() > 0; ++i) {
        uint8_t key = message.GetByte();
        BoostKindText text;
        text.name = message.GetString();
        text.text = message.GetString();
        tables.boostKinds.Set(key, text);
    }
    tables.monsterClasses.Clear();
    int classes = message.GetByte();
    for (int i = 0; i < classes && message.GetRemaining() > 0; ++i) {
        uint8_t key = message.GetByte();
        tables.monsterClasses.Set(key, message.GetString());
    }
    tables.priceKinds.Clear();
    int priceKinds = message.GetU16();
    for (int i = 0; i < priceKinds && message.GetRemaining() > 0; ++i) {
        uint16_t key = message.GetU16();
        PriceKind kind;
        kind.value1 = message.GetU16();
        kind.value2 = message.GetU32();
        kind.value3 = message.GetU32();
        tables.priceKinds.Set(key, kind);
    }
    // Names are cut as the table takes them: every monster record and every message that finds a
    // monster by its id copies the name, and all of them must agree on it.
    tables.monsterNames.Clear();
    int names = message.GetU16();
    for (int i = 0; i < names && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        tables.monsterNames.Set(id, Cut(message.GetString()));
    }
}

// A few bytes of a monster or boost copy table texts of up to MaxCopiedText bytes, so the records
// of one message can hold some 70 times its size (4 MB from a frame): work that waits states it.
size_t MonsterBytes(const MonsterInfo& monster) {
    return TextBytes(monster.name) + TextBytes(monster.category) + ListBytes(monster.loot) +
           ListBytes(monster.boosts, [](const MonsterPlayerBoost& boost) {
               return TextBytes(boost.name) + TextBytes(boost.description) + ListBytes(boost.prices);
           });
}

struct MonsterListWork {
    std::vector<MonsterInfo> monsters;
    bool more = false;

    void operator()(ClientStores& stores) const { stores.library.SetMonsters(monsters, more); }
    size_t HeldBytes() const { return ListBytes(monsters, MonsterBytes); }
};

struct MonsterProgressWork {
    std::vector<MonsterInfo> progress;

    void operator()(ClientStores& stores) const { stores.library.UpdateMonsterProgress(progress); }
    size_t HeldBytes() const { return ListBytes(progress, MonsterBytes); }
};

} // namespace

void Protocol::ParseBestiary(NetMessage& message) {
    int command = message.GetByte();
    auto now = static_cast<uint32_t>(UnixTimeSeconds());
    switch (command) {
    case BestiaryCommand::FullLoad:
    case BestiaryCommand::Page: {
        if (command == BestiaryCommand::FullLoad)
            ReadTables(message, bestiaryTables);
        std::vector<MonsterInfo> monsters;
        bool more = false;
        while (message.GetRemaining() > 0) {
            uint16_t id = message.GetU16();
            if (id == ListEnd || id == PageEnd) {
                more = id == PageEnd;
                break;
            }
            MonsterInfo monster = ReadMonster(message, id, bestiaryTables, now);
            if (monsters.size() < LibraryStore::MaxMonsters)
                monsters.push_back(std::move(monster));
        }
        host.PostToStores(MonsterListWork{std::move(monsters), more});
        break;
    }
    case BestiaryCommand::Progress: {
        std::vector<MonsterInfo> progress;
        while (message.GetRemaining() > 0) {
            uint16_t id = message.GetU16();
            if (id == ListEnd)
                break;
            MonsterInfo monster;
            monster.name = bestiaryTables.monsterNames.Get(id);
            KillCounts kills = ReadKillCounts(message);
            monster.kills = kills.total;
            monster.enragedKills = kills.enraged;
            monster.eliteKills = kills.elite;
            uint64_t counters = message.GetVarint();
            // More counters than a monster holds entries name none of its entries: read and
            // dropped, so that the monster's counters stay.
            const bool kept = counters <= LibraryLimits::MaxLootEntries;
            for (uint64_t i = 0; i < counters && message.GetRemaining() > 0; ++i) {
                MonsterLoot entry;
                entry.counter = static_cast<int64_t>(message.GetVarint());
                if (kept)
                    monster.loot.push_back(entry);
            }
            ReadBoosts(message, bestiaryTables, now, monster);
            if (bestiaryTables.monsterNames.Has(id) && progress.size() < LibraryStore::MaxMonsters)
                progress.push_back(std::move(monster));
        }
        host.PostToStores(MonsterProgressWork{std::move(progress)});
        break;
    }
    case BestiaryCommand::Kills: {
        uint16_t id = message.GetU16();
        KillCounts kills = ReadKillCounts(message);
        if (!bestiaryTables.monsterNames.Has(id))
            break;
        std::string name = bestiaryTables.monsterNames.Get(id);
        host.PostToStores([name, kills](ClientStores& stores) {
            stores.library.SetMonsterKills(name, kills.total, kills.enraged, kills.elite);
        });
        break;
    }
    case BestiaryCommand::RotatingBoost: {
        RotatingBoost boost;
        boost.category = message.GetString();
        boost.text = message.GetString();
        boost.endTime = message.GetU64();
        host.PostToStores([boost](ClientStores& stores) { stores.library.SetRotatingBoost(boost); });
        break;
    }
    default:
        break;
    }
}
