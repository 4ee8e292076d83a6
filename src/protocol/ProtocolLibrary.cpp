// Library and quest messages, posted to the library and quest stores.
//  42 quests and achievements
//  50 spell library
//  79 talent library
//  82 pet library
//  88 people library
#include "protocol/FieldBlock.h"
#include "protocol/HeldBytes.h"
#include "protocol/KeptRecords.h"
#include "protocol/OutfitCodec.h"
#include "protocol/PeopleRecord.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/LibraryStore.h"
#include "stores/QuestStore.h"

namespace {

constexpr int SingleQuestKind = 1;
// An achievement list ends at an empty name or after this many entries.
constexpr int MaxAchievementsPerMessage = 255;
constexpr uint16_t SpellListEnd = 0xFFFF;
// Point totals the message leaves as they are.
constexpr int32_t KeepPoints = -1;

// Sets every field of the kept record; its strings and lists keep their room.
void ReadQuest(Quest& quest, NetMessage& message) {
    quest.questId = message.GetU16();
    message.ReadString(quest.name);
    quest.progress = message.GetByte();
    quest.repeatable = message.GetByte() != 0;
    quest.cooldown = quest.repeatable ? static_cast<int32_t>(message.GetU32()) : 0;
    int lines = message.GetU16();
    KeptRecords descriptionLines(quest.descriptionLines);
    for (int i = 0; i < lines && message.GetRemaining() > 0; ++i)
        message.ReadString(descriptionLines.Next());
    descriptionLines.Finish();
    int locations = message.GetByte();
    KeptRecords places(quest.locations);
    for (int i = 0; i < locations && message.GetRemaining() > 0; ++i) {
        QuestLocation& location = places.Next();
        message.ReadString(location.label);
        ReadFieldRun<5>(message, [&location](auto& in) {
            location.x = in.GetU16();
            location.y = in.GetU16();
            location.floor = in.GetByte();
        });
    }
    places.Finish();
}

void ReadTalentTree(TalentTree& tree, NetMessage& message) {
    ReadFieldRun<2>(message, [&tree](auto& in) {
        tree.levelsPerPoint = in.GetByte();
        tree.subclass = in.GetByte();
    });
    int tierCount = message.GetByte();
    KeptRecords tiers(tree.tiers);
    for (int t = 0; t < tierCount && message.GetRemaining() > 0; ++t) {
        TalentTier& tier = tiers.Next();
        ReadFieldRun<3>(message, [&tier](auto& in) {
            tier.previousTierPoints = in.GetByte();
            tier.usedPoints = in.GetByte();
            tier.onlyOne = in.GetByte() != 0;
        });
        int talentCount = message.GetByte();
        KeptRecords talents(tier.talents);
        for (int i = 0; i < talentCount && message.GetRemaining() > 0; ++i) {
            TalentInfo& talent = talents.Next();
            ReadFieldRun<6>(message, [&talent](auto& in) {
                talent.index = in.GetByte();
                talent.maxLevel = in.GetByte();
                talent.learnedIcon = in.GetU16();
                talent.unlearnedIcon = in.GetU16();
            });
            message.ReadString(talent.name);
            message.ReadString(talent.description);
        }
        talents.Finish();
    }
    tiers.Finish();
}

// What a record holds beyond itself. A record costs several times the bytes it takes in its
// message (an empty description line 2 bytes, its string 32), so work that waits states it.
size_t RecordBytes(const Quest& quest) {
    return TextBytes(quest.name) + ListBytes(quest.descriptionLines, TextBytes) +
           ListBytes(quest.locations,
                     [](const QuestLocation& location) { return TextBytes(location.label); });
}

size_t RecordBytes(const Achievement& achievement) {
    return TextBytes(achievement.name) + TextBytes(achievement.description);
}

size_t RecordBytes(const SpellInfo& spell) {
    return TextBytes(spell.name) + TextBytes(spell.description);
}

size_t RecordBytes(const TalentTree& tree) {
    return ListBytes(tree.tiers, [](const TalentTier& tier) {
        return ListBytes(tier.talents, [](const TalentInfo& talent) {
            return TextBytes(talent.name) + TextBytes(talent.description);
        });
    });
}

size_t RecordBytes(const PetInfo& pet) {
    return TextBytes(pet.name) + TextBytes(pet.description);
}

size_t RecordBytes(const PersonInfo& person) {
    return TextBytes(person.name) + TextBytes(person.secondText);
}

template <typename Record> size_t ListRecordBytes(const std::vector<Record>& list) {
    return ListBytes(list, [](const Record& record) { return RecordBytes(record); });
}

// The store work of a message, holding the message's lists. The handlers pass it by name: run
// at once it only reads the lists, which then go back to the protocol for the next message's
// room; work that must wait keeps a copy.
struct QuestWork {
    bool clear;
    std::vector<Quest> quests;
    std::vector<Achievement> achievements;
    int32_t points;
    int32_t possible;

    void operator()(ClientStores& stores) const {
        if (clear)
            stores.quests.Clear();
        stores.quests.SetQuests(quests);
        stores.quests.SetAchievements(achievements);
        stores.quests.SetPoints(points, possible);
    }
    size_t HeldBytes() const { return ListRecordBytes(quests) + ListRecordBytes(achievements); }
};

struct SpellWork {
    bool clear;
    std::vector<SpellInfo> spells;

    void operator()(ClientStores& stores) const {
        if (clear)
            stores.library.ReplaceEntries(spells);
        else
            stores.library.AppendEntries(spells);
    }
    size_t HeldBytes() const { return ListRecordBytes(spells); }
};

template <typename Record, void (LibraryStore::*Set)(const std::vector<Record>&)> struct LibraryListWork {
    std::vector<Record> list;

    void operator()(ClientStores& stores) const { (stores.library.*Set)(list); }
    size_t HeldBytes() const { return ListRecordBytes(list); }
};

} // namespace

// u16 kind; u8 clear. Kind 1: one quest {u16 id; string name; u8 progress; u8 repeatable; u32
// cooldown only when repeatable; u16 n, n description lines; u8 m, m x {string label; u16 x;
// u16 y; u8 floor}}. Any other kind: u32 points; u32 possible points; achievements {string name
// (empty ends the list); u16 recommended level; u16 points; u8 progress; string description},
// at most 255.
void Protocol::ParseQuestAndAchievementData(NetMessage& message) {
    int kind = message.GetU16();
    bool clear = message.GetByte() != 0;
    QuestWork work{clear, std::move(questRecords), std::move(achievementRecords), KeepPoints, KeepPoints};
    KeptRecords quests(work.quests);
    KeptRecords achievements(work.achievements);
    if (kind == SingleQuestKind) {
        ReadQuest(quests.Next(), message);
    } else {
        work.points = static_cast<int32_t>(message.GetU32());
        work.possible = static_cast<int32_t>(message.GetU32());
        for (int i = 0; i < MaxAchievementsPerMessage && message.GetRemaining() > 0; ++i) {
            Achievement& achievement = achievements.Next();
            message.ReadString(achievement.name);
            if (achievement.name.empty()) {
                achievements.Drop();
                break;
            }
            ReadFieldRun<5>(message, [&achievement](auto& in) {
                achievement.recommendedLevel = in.GetU16();
                achievement.points = in.GetU16();
                achievement.progress = in.GetByte();
            });
            message.ReadString(achievement.description);
        }
    }
    quests.Finish();
    achievements.Finish();
    host.PostToStores(work);
    questRecords = std::move(work.quests);
    achievementRecords = std::move(work.achievements);
}

// u16 clear; entries until an id of 0 or 0xFFFF or the end of the message: {u16 id; u8 class;
// u8 vocation; string name; u16 mana usage; u16 magic level; string description; u8; u8}.
// Entries beyond the store's bound are read and dropped.
void Protocol::ParseLibraryEntries(NetMessage& message) {
    bool clear = message.GetU16() != 0;
    SpellWork work{clear, std::move(spellRecords)};
    KeptRecords spells(work.spells);
    SpellInfo dropped;
    while (message.GetRemaining() > 0) {
        uint16_t id = message.GetU16();
        if (id == 0 || id == SpellListEnd)
            break;
        SpellInfo& spell = spells.Size() < LibraryStore::MaxSpells ? spells.Next() : dropped;
        spell.id = id;
        ReadFieldRun<2>(message, [&spell](auto& in) {
            spell.spellClass = in.GetByte();
            spell.vocation = in.GetByte();
        });
        message.ReadString(spell.name);
        ReadFieldRun<4>(message, [&spell](auto& in) {
            spell.manaUsage = in.GetU16();
            spell.magicLevel = in.GetU16();
        });
        message.ReadString(spell.description);
        spell.unused = 0;
        spell.flag1 = false;
        spell.flag2 = false;
        ReadFieldRun<2>(message, [&spell](auto& in) {
            spell.flag3 = in.GetByte() != 0;
            spell.flag4 = in.GetByte() != 0;
        });
    }
    spells.Finish();
    host.PostToStores(work);
    spellRecords = std::move(work.spells);
}

// u8 n; n trees {u8 levels per point; u8 subclass; u8 tier count; tiers {u8 points in the
// previous tier; u8 used points; u8 only one; u8 talent count; talents {u8 index; u8 maximum
// level; u16 learned icon; u16 unlearned icon; string name; string description}}}.
void Protocol::ParseTalentLibrary(NetMessage& message) {
    int count = message.GetByte();
    LibraryListWork<TalentTree, &LibraryStore::SetTalents> work{std::move(talentRecords)};
    KeptRecords trees(work.list);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
        ReadTalentTree(trees.Next(), message);
    trees.Finish();
    host.PostToStores(work);
    talentRecords = std::move(work.list);
}

// u8 n; n x {string name; string description; outfit; u8 owned}.
void Protocol::ParsePetShop(NetMessage& message) {
    int count = message.GetByte();
    LibraryListWork<PetInfo, &LibraryStore::SetPets> work{std::move(petRecords)};
    KeptRecords pets(work.list);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PetInfo& pet = pets.Next();
        message.ReadString(pet.name);
        message.ReadString(pet.description);
        ReadOutfit(pet.look, message);
        pet.owned = message.GetByte() != 0;
    }
    pets.Finish();
    host.PostToStores(work);
    petRecords = std::move(work.list);
}

// The people record list.
void Protocol::ParsePeopleLibrary(NetMessage& message) {
    LibraryListWork<PersonInfo, &LibraryStore::SetPeople> work{std::move(peopleRecords)};
    ReadPeopleRecord(work.list, message);
    host.PostToStores(work);
    peopleRecords = std::move(work.list);
}
