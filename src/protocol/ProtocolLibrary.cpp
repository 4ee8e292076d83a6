// Library and quest messages, posted to the library and quest stores.
//  42 quests and achievements
//  50 spell library
//  79 talent library
//  82 pet library
//  88 people library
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

Quest ReadQuest(NetMessage& message) {
    Quest quest;
    quest.questId = message.GetU16();
    quest.name = message.GetString();
    quest.progress = message.GetByte();
    quest.repeatable = message.GetByte() != 0;
    quest.cooldown = quest.repeatable ? static_cast<int32_t>(message.GetU32()) : 0;
    int lines = message.GetU16();
    for (int i = 0; i < lines && message.GetRemaining() > 0; ++i)
        quest.descriptionLines.push_back(message.GetString());
    int locations = message.GetByte();
    for (int i = 0; i < locations && message.GetRemaining() > 0; ++i) {
        QuestLocation location;
        location.label = message.GetString();
        location.x = message.GetU16();
        location.y = message.GetU16();
        location.floor = message.GetByte();
        quest.locations.push_back(std::move(location));
    }
    return quest;
}

TalentTree ReadTalentTree(NetMessage& message) {
    TalentTree tree;
    tree.levelsPerPoint = message.GetByte();
    tree.subclass = message.GetByte();
    int tiers = message.GetByte();
    for (int t = 0; t < tiers && message.GetRemaining() > 0; ++t) {
        TalentTier tier;
        tier.previousTierPoints = message.GetByte();
        tier.usedPoints = message.GetByte();
        tier.onlyOne = message.GetByte() != 0;
        int talents = message.GetByte();
        for (int i = 0; i < talents && message.GetRemaining() > 0; ++i) {
            TalentInfo talent;
            talent.index = message.GetByte();
            talent.maxLevel = message.GetByte();
            talent.learnedIcon = message.GetU16();
            talent.unlearnedIcon = message.GetU16();
            talent.name = message.GetString();
            talent.description = message.GetString();
            tier.talents.push_back(std::move(talent));
        }
        tree.tiers.push_back(std::move(tier));
    }
    return tree;
}

} // namespace

// u16 kind; u8 clear. Kind 1: one quest {u16 id; string name; u8 progress; u8 repeatable; u32
// cooldown only when repeatable; u16 n, n description lines; u8 m, m x {string label; u16 x;
// u16 y; u8 floor}}. Any other kind: u32 points; u32 possible points; achievements {string name
// (empty ends the list); u16 recommended level; u16 points; u8 progress; string description},
// at most 255.
void Protocol::ParseQuestAndAchievementData(NetMessage& message) {
    int kind = message.GetU16();
    bool clear = message.GetByte() != 0;
    std::vector<Quest> quests;
    std::vector<Achievement> achievements;
    int32_t points = KeepPoints;
    int32_t possible = KeepPoints;
    if (kind == SingleQuestKind) {
        quests.push_back(ReadQuest(message));
    } else {
        points = static_cast<int32_t>(message.GetU32());
        possible = static_cast<int32_t>(message.GetU32());
        for (int i = 0; i < MaxAchievementsPerMessage && message.GetRemaining() > 0; ++i) {
            Achievement achievement;
            achievement.name = message.GetString();
            if (achievement.name.empty())
                break;
            achievement.recommendedLevel = message.GetU16();
            achievement.points = message.GetU16();
            achievement.progress = message.GetByte();
            achievement.description = message.GetString();
            achievements.push_back(std::move(achievement));
        }
    }
    // One piece of work, run once: the lists move on into the store.
    host.PostToStores([clear, quests = std::move(quests), achievements = std::move(achievements), points,
                       possible](ClientStores& stores) mutable {
        if (clear)
            stores.quests.Clear();
        stores.quests.SetQuests(std::move(quests));
        stores.quests.SetAchievements(std::move(achievements));
        stores.quests.SetPoints(points, possible);
    });
}

// u16 clear; entries until an id of 0 or 0xFFFF or the end of the message: {u16 id; u8 class;
// u8 vocation; string name; u16 mana usage; u16 magic level; string description; u8; u8}.
void Protocol::ParseLibraryEntries(NetMessage& message) {
    bool clear = message.GetU16() != 0;
    std::vector<SpellInfo> spells;
    while (message.GetRemaining() > 0) {
        uint16_t id = message.GetU16();
        if (id == 0 || id == SpellListEnd)
            break;
        SpellInfo spell;
        spell.id = id;
        spell.spellClass = message.GetByte();
        spell.vocation = message.GetByte();
        spell.name = message.GetString();
        spell.manaUsage = message.GetU16();
        spell.magicLevel = message.GetU16();
        spell.description = message.GetString();
        spell.flag3 = message.GetByte() != 0;
        spell.flag4 = message.GetByte() != 0;
        if (spells.size() < LibraryStore::MaxSpells)
            spells.push_back(std::move(spell));
    }
    host.PostToStores([clear, spells = std::move(spells)](ClientStores& stores) {
        if (clear)
            stores.library.ClearEntries();
        stores.library.AppendEntries(spells);
    });
}

// u8 n; n trees {u8 levels per point; u8 subclass; u8 tier count; tiers {u8 points in the
// previous tier; u8 used points; u8 only one; u8 talent count; talents {u8 index; u8 maximum
// level; u16 learned icon; u16 unlearned icon; string name; string description}}}.
void Protocol::ParseTalentLibrary(NetMessage& message) {
    int count = message.GetByte();
    std::vector<TalentTree> trees;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
        trees.push_back(ReadTalentTree(message));
    host.PostToStores(
        [trees = std::move(trees)](ClientStores& stores) mutable { stores.library.SetTalents(std::move(trees)); });
}

// u8 n; n x {string name; string description; outfit; u8 owned}.
void Protocol::ParsePetShop(NetMessage& message) {
    int count = message.GetByte();
    std::vector<PetInfo> pets;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PetInfo pet;
        pet.name = message.GetString();
        pet.description = message.GetString();
        ReadOutfit(pet.look, message);
        pet.owned = message.GetByte() != 0;
        pets.push_back(std::move(pet));
    }
    host.PostToStores([pets = std::move(pets)](ClientStores& stores) mutable { stores.library.SetPets(std::move(pets)); });
}

// The people record list.
void Protocol::ParsePeopleLibrary(NetMessage& message) {
    std::vector<PersonInfo> people;
    ReadPeopleRecord(people, message);
    host.PostToStores(
        [people = std::move(people)](ClientStores& stores) mutable { stores.library.SetPeople(std::move(people)); });
}
