// The library store from the bytes of the library messages and through its own setters: merges,
// queries, tracking and requests, one emit per change and none for equal data.
#include "GuiTestWindow.h"
#include "StoreRig.h"
#include "dialogs/library_social/BestiaryGrid.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "gui/GUIDropdown.h"

#include <gtest/gtest.h>

namespace {

// Appends a fixed outfit whose first field, 130, is the look. It works on a copy, so callers have
// to take the returned bytes.
RecordBytes WithOutfit(RecordBytes bytes) {
    return bytes.U16(130).U16(0).U16(0).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(0);
}

// Each person differs by name alone, so reordering the names is the same set of people to the
// store.
RecordBytes People(const std::vector<std::string>& names) {
    RecordBytes bytes = RecordBytes().U8(88).U16(static_cast<int>(names.size()));
    for (const std::string& name : names)
        bytes = WithOutfit(bytes.U16(100).U16(200).U8(7).U8(0x21).String(name).String("smith"));
    return bytes;
}

// A clear value other than 0 makes the store empty its spells before it appends these. The entries
// carry no count.
RecordBytes Spells(int clear, const std::vector<int>& ids) {
    RecordBytes bytes = RecordBytes().U8(50).U16(clear);
    for (int id : ids)
        bytes.U16(id).U8(3).U8(5).String("Spell " + std::to_string(id)).U16(40).U16(12).String("burns").U8(1).U8(0);
    // The end marker stands where the next entry's id would, so 0xFFFF cannot be a spell id.
    return bytes.U16(0xFFFF);
}

// Experience is twice the health, so sorting by either gives the same order in these tests.
MonsterInfo Monster(const std::string& name, int health, int kills) {
    MonsterInfo monster;
    monster.name = name;
    monster.health = health;
    monster.experience = health * 2;
    monster.kills = kills;
    monster.killsToUnlock = 10;
    return monster;
}

std::vector<std::string> Names(const std::vector<MonsterInfo>& monsters) {
    std::vector<std::string> names;
    for (const MonsterInfo& monster : monsters)
        names.push_back(monster.name);
    return names;
}

} // namespace

// The held people are replaced, with one emit, unless the new list sorts to them field for field:
// a shorter or longer list, or one that differs past the names, replaces them. A list past the
// bound loses its tail in the order given, before sorting.
TEST(LibraryStoreTest, PeopleAreReplacedUnlessTheNewListSortsToThem) {
    auto person = [](const std::string& name, uint8_t flags = 0) {
        PersonInfo info;
        info.name = name;
        info.flags = flags;
        return info;
    };
    struct Case {
        const char* what;
        std::vector<PersonInfo> list;
        int emits;
        std::vector<std::string> names;
    };
    // The cases run in order on one store, each compared with what the case before it left. The
    // flag case keeps the names the same, so its emit can come from the changed field alone.
    const Case cases[] = {
        {"first list", {person("bob"), person("Anna"), person("Carl")}, 1, {"Anna", "bob", "Carl"}},
        {"same people in another order", {person("Carl"), person("Anna"), person("bob")}, 0, {"Anna", "bob", "Carl"}},
        {"fewer people", {person("bob"), person("Anna")}, 1, {"Anna", "bob"}},
        {"more people", {person("bob"), person("Anna"), person("Dora")}, 1, {"Anna", "bob", "Dora"}},
        {"a flag changed", {person("bob"), person("Anna", 2), person("Dora")}, 1, {"Anna", "bob", "Dora"}},
        {"empty", {}, 1, {}},
    };
    StoreRig rig;
    for (const Case& c : cases) {
        int before = rig.emits;
        rig.library.SetPeople(c.list);
        EXPECT_EQ(rig.emits - before, c.emits) << c.what;
        std::vector<std::string> names;
        for (const PersonInfo& held : rig.library.GetPeople())
            names.push_back(held.name);
        EXPECT_EQ(names, c.names) << c.what;
    }

    // Aaron stands one past the bound. Sorting before cutting would put him first and push out a
    // Zed.
    std::vector<PersonInfo> crowd(LibraryStore::MaxPeople, person("Zed"));
    crowd.push_back(person("Aaron"));
    rig.library.SetPeople(crowd);
    ASSERT_EQ(rig.library.GetPeople().size(), LibraryStore::MaxPeople);
    EXPECT_EQ(rig.library.GetPeople().front().name, "Zed") << "the person past the bound is dropped, not sorted in";
}

TEST(LibraryStoreTest, PeoplePetsTalentsAndSpellsFromTheirMessages) {
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(People({"bob", "Anna", "Carl"})), 1);
    ASSERT_EQ(rig.library.GetPeople().size(), 3u);
    EXPECT_EQ(rig.library.GetPeople()[0].name, "Anna");
    EXPECT_EQ(rig.library.GetPeople()[1].name, "bob") << "sorted without regard to case";
    EXPECT_EQ(rig.library.GetPeople()[0].flags, 0x21);
    EXPECT_EQ(rig.library.GetPeople()[0].look.look, 130);
    EXPECT_EQ(rig.Deliver(People({"Carl", "bob", "Anna"})), 0) << "the same people in another order";

    // One pet: count, name, description, outfit and the owned byte. Delivering the same bytes
    // twice gives no second emit.
    RecordBytes pets = WithOutfit(RecordBytes().U8(82).U8(1).String("Cat").String("purrs")).U8(1);
    EXPECT_EQ(rig.Deliver(pets), 1);
    EXPECT_EQ(rig.Deliver(pets), 0);
    ASSERT_EQ(rig.library.GetPets().size(), 1u);
    EXPECT_TRUE(rig.library.GetPets()[0].owned);

    // One tree with 5 levels per point for subclass 3 and a single tier. The tier's bytes are its
    // index, 4 used points, the flag for only one talent and a talent count of 1. The talent's
    // second 16-bit value, 9002, is the icon while unlearned.
    RecordBytes talents = RecordBytes().U8(79).U8(1).U8(5).U8(3).U8(1).U8(0).U8(4).U8(1).U8(1);
    talents.U8(7).U8(3).U16(9001).U16(9002).String("Might").String("hits harder");
    EXPECT_EQ(rig.Deliver(talents), 1);
    EXPECT_EQ(rig.Deliver(talents), 0);
    // Trees are looked up by subclass, not by position: 3 finds the sole tree and 4 finds none.
    std::optional<TalentTree> tree = rig.library.FindTalentTree(3);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->levelsPerPoint, 5);
    ASSERT_EQ(tree->tiers.size(), 1u);
    EXPECT_TRUE(tree->tiers[0].onlyOne);
    EXPECT_EQ(tree->tiers[0].usedPoints, 4);
    EXPECT_EQ(tree->tiers[0].talents[0].unlearnedIcon, 9002);
    EXPECT_FALSE(rig.library.FindTalentTree(4));

    EXPECT_EQ(rig.Deliver(Spells(0, {2001, 2002})), 1);
    EXPECT_EQ(rig.library.GetSpells()[1].name, "Spell 2002");
    EXPECT_EQ(rig.library.GetSpells()[1].magicLevel, 12);
    EXPECT_TRUE(rig.library.GetSpells()[1].flag3);
    // Clearing and appending emit separately, hence 2. Without the clear flag the new spell would
    // have joined the two already held.
    EXPECT_EQ(rig.Deliver(Spells(1, {2003})), 2) << "emptied, then appended";
    EXPECT_EQ(rig.library.GetSpells().size(), 1u);
    // Nothing to clear and nothing to append leaves the store as it was.
    EXPECT_EQ(rig.Deliver(Spells(0, {})), 0);
}

TEST(LibraryStoreTest, RequestsNameTheExpectedReply) {
    StoreRig rig;
    rig.library.RequestSpells();
    rig.library.RequestPeople();
    rig.library.RequestPets();
    // Reading the subclasses while there are none sends a request of its own: it is the "data 79
    // 0" in the list below.
    EXPECT_TRUE(rig.library.GetSubclasses().empty());
    rig.library.RequestBestiary();
    // An empty last page is enough to complete the bestiary. The next request therefore asks with
    // 1, where the first asked with 0.
    rig.library.SetMonsters({}, false);
    rig.library.RequestBestiary();
    rig.library.BuyMonsterBoost("Wolf", 2, 3031, 1, 0);
    rig.Deliver(Spells(0, {2001}));
    // The spells have arrived by now, so this request sends nothing and the list below has no
    // second "data 50 0".
    rig.library.RequestSpells();
    EXPECT_EQ(rig.requests.sent, (std::vector<std::string>{"data 50 0", "data 88 0", "data 82 0", "data 79 0",
                                                           "data 80 0", "data 80 1", "boost Wolf 2 3031 1 0"}));
}

TEST(LibraryStoreTest, BestiaryPagesMergeByNameAndEmitOnceAfterTheLastPage) {
    StoreRig rig;
    int emits = rig.emits;
    // The flag says that more pages follow, so the store holds Wolf back from its listeners until
    // the last page brings Bear.
    rig.library.SetMonsters({Monster("Wolf", 25, 0)}, true);
    EXPECT_EQ(rig.emits - emits, 0);
    rig.library.SetMonsters({Monster("Bear", 90, 0)}, false);
    EXPECT_EQ(rig.emits - emits, 1);
    EXPECT_TRUE(rig.library.IsBestiaryComplete());
    // Bear is missing from this list yet is not a change: monsters are merged by name, and those
    // not mentioned stay.
    rig.library.SetMonsters({Monster("Wolf", 25, 0)}, false);
    EXPECT_EQ(rig.emits - emits, 1) << "equal data";

    // Three calls, one emit: the second repeats the same counts and the third names a monster the
    // store does not hold.
    rig.library.SetMonsterKills("Wolf", 40, 2, 1);
    rig.library.SetMonsterKills("Wolf", 40, 2, 1);
    rig.library.SetMonsterKills("Nobody", 1, 1, 1);
    EXPECT_EQ(rig.emits - emits, 2);
    // The new list says 30 health, 0 kills and a threshold of 99. The health is taken over, while
    // the 40 kills and the threshold of 10 stay as they were.
    MonsterInfo stronger = Monster("Wolf", 30, 0);
    stronger.killsToUnlock = 99;
    rig.library.SetMonsters({stronger}, false);
    const MonsterInfo* wolf = rig.library.FindByName("Wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->health, 30);
    EXPECT_EQ(wolf->kills, 40) << "kills and thresholds are kept";
    EXPECT_EQ(wolf->killsToUnlock, 10);
    EXPECT_EQ(rig.emits - emits, 3);
}

TEST(LibraryStoreTest, ProgressCopiesKillsCountersAndBoostsOfKnownMonsters) {
    StoreRig rig;
    MonsterInfo wolf = Monster("Wolf", 25, 0);
    wolf.loot = {{3031, 0, 0, 0, 1}, {3032, 2, 0, 0, 2}};
    wolf.boosts = {{1, "Hunt", "more loot", {}, 0, 0}};
    rig.library.SetMonsters({wolf}, false);
    int emits = rig.emits;
    MonsterInfo progress = Monster("Wolf", 0, 12);
    // Loot counters are matched by position, not by item: the item ids here are 0, yet 7 and 8
    // reach the first and second entry, and the stored ids survive.
    progress.loot = {{0, 0, 0, 0, 7}, {0, 0, 0, 0, 8}};
    // Boosts are matched by their kind, the first field. Kind 1 gets its price and times; kind 4
    // is not among the wolf's boosts and is not added.
    progress.boosts = {{1, "Hunt", "more loot", {{3031, 5, 9, 0, 0}}, 2000, 3000}, {4, "Other", "", {}, 1, 1}};
    // The stranger is skipped and the repeated update equals what is stored, so both calls
    // together make one emit.
    rig.library.UpdateMonsterProgress({progress, Monster("Nobody", 0, 5)});
    rig.library.UpdateMonsterProgress({progress});
    EXPECT_EQ(rig.emits - emits, 1);
    const MonsterInfo& stored = *rig.library.FindByName("Wolf");
    EXPECT_EQ(stored.kills, 12);
    EXPECT_EQ(stored.health, 25);
    EXPECT_EQ(stored.loot[1].counter, 8);
    EXPECT_EQ(stored.loot[1].itemId, 3032);
    ASSERT_EQ(stored.boosts.size(), 1u) << "a boost kind the monster lacks is ignored";
    EXPECT_EQ(stored.boosts[0].activeUntil, 2000u);
    // One counter against two stored loot entries: with positions no longer matching, none are
    // copied and the first stays at 7, not 99.
    progress.loot.pop_back();
    progress.loot[0].counter = 99;
    rig.library.UpdateMonsterProgress({progress});
    EXPECT_EQ(rig.library.FindByName("Wolf")->loot[0].counter, 7) << "another loot count leaves the counters";
}

TEST(LibraryStoreTest, QueriesFilterSortReverseAndPutRunningBoostsFirst) {
    StoreRig rig;
    MonsterInfo boosted = Monster("Rat", 5, 1);
    // The rat's boost runs until 500, so it is active at 100 and over at 1000. The two cases by
    // kills differ just in that time.
    boosted.boosts = {{1, "", "", {}, 500, 0}};
    rig.library.SetMonsters({Monster("Wolf", 25, 30), Monster("Bear", 90, 10), Monster("Werewolf", 400, 20), boosted},
                            false);
    struct Case {
        const char* search;
        int key;
        bool ascending;
        uint64_t now;
        std::vector<std::string> names;
    };
    // The search text is trimmed and matched without case anywhere in the name, so WOLF also finds
    // Werewolf. A running boost goes ahead of the sort: at time 100 the rat leads with the fewest
    // kills. An unknown key such as 9 still gives a fixed order, rising with health and
    // experience, rather than failing.
    const Case cases[] = {
        {" \tWOLF\n", LibraryStore::ByHealth, true, 1000, {"Wolf", "Werewolf"}},
        {"", LibraryStore::ByKills, false, 1000, {"Wolf", "Werewolf", "Bear", "Rat"}},
        {"", LibraryStore::ByKills, false, 100, {"Rat", "Wolf", "Werewolf", "Bear"}},
        {"", LibraryStore::ByName, true, 1000, {"Bear", "Rat", "Werewolf", "Wolf"}},
        {"", 9, true, 1000, {"Rat", "Wolf", "Bear", "Werewolf"}},
        {"", LibraryStore::ByExperience, false, 1000, {"Werewolf", "Bear", "Wolf", "Rat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " key " + std::to_string(c.key));
        EXPECT_EQ(Names(rig.library.QueryMonsters(c.search, c.key, c.ascending, c.now)), c.names);
    }
}

TEST(LibraryStoreTest, TrackedMonstersAreSavedToTheOptionsAndEmitOnlyOnChange) {
    StoreRig rig;
    int emits = rig.emits;
    rig.library.SetMonsterTracked("Wolf", true);
    rig.library.SetMonsterTracked("Wolf", true);
    rig.library.SetMonsterTracked("Bear", true);
    rig.library.SetMonsterTracked("Nobody", false);
    // Two of the four calls change something: adding Wolf again and removing a name that is not
    // tracked do not count.
    EXPECT_EQ(rig.emits - emits, 2);
    EXPECT_EQ(rig.options.GetBestiaryTasks(), (std::vector<std::string>{"Bear", "Wolf"}));
    // A fresh store on the same options takes the names up in its constructor.
    LibraryStore reloaded(nullptr, rig.options);
    EXPECT_EQ(reloaded.GetTrackedMonsters().size(), 2u);
    rig.library.SetMonsterTracked("Bear", false);
    EXPECT_EQ(rig.options.GetBestiaryTasks(), (std::vector<std::string>{"Wolf"}));
    // The last one untracked leaves an empty list, which comes back as no name.
    rig.library.SetMonsterTracked("Wolf", false);
    LibraryStore emptied(nullptr, rig.options);
    EXPECT_TRUE(emptied.GetTrackedMonsters().empty());
}

TEST(LibraryStoreTest, ListsFromTheServerStopAtTheirBounds) {
    StoreRig rig;
    std::vector<SpellInfo> many(LibraryStore::MaxSpells + 5);
    rig.library.AppendEntries(many);
    // The first call already fills the store to its bound; the second must add nothing.
    rig.library.AppendEntries(many);
    EXPECT_EQ(rig.library.GetSpells().size(), LibraryStore::MaxSpells);
    // The names have to differ, since equal ones would merge into a single monster and never reach
    // the bound.
    std::vector<MonsterInfo> monsters;
    for (size_t i = 0; i < LibraryStore::MaxMonsters + 5; ++i)
        monsters.push_back(Monster("M" + std::to_string(i), 1, 0));
    rig.library.SetMonsters(monsters, false);
    EXPECT_EQ(rig.library.GetMonsters().size(), LibraryStore::MaxMonsters);
}

TEST(LibraryStoreTest, BestiaryMessagesResolveTheirTablesAndEmitAfterTheLastPage) {
    // Builds one monster entry. It refers to the tables by id: the name by its own id, the
    // category by 1, the boost by kind 2 and the price's currency by 7. The three values before
    // the boosts are the kill thresholds, the last one 200 for mastery.
    auto monster = [](RecordBytes bytes, int id, int health) {
        bytes.U16(id).U8(1).Varint(static_cast<uint64_t>(health)).Varint(10).Varint(1).Varint(2).Varint(3).Varint(4);
        bytes = WithOutfit(bytes);
        bytes.U8(1).U16(3031).U8(2).U8(0).U8(0).Varint(5);
        bytes.Varint(10).Varint(50).Varint(200);
        return bytes.U8(1).U8(2).U8(1).U16(7).Varint(100).Varint(180).U32(0).U32(0);
    };
    // Sub-command 0 opens with the tables: boost kinds, categories, currencies, then names by
    // monster id. The monsters follow, ended by 0xFFFE if more pages come or by 0xFFFF after the
    // last.
    RecordBytes full = RecordBytes().U8(80).U8(0);
    full.U8(1).U8(2).String("Hunt").String("more loot");
    full.U8(1).U8(1).String("Beasts");
    full.U16(1).U16(7).U16(3043).U32(5).U32(0);
    full.U16(2).U16(100).String("Wolf").U16(101).String("Bear");
    full = monster(full, 100, 25).U16(0xFFFE);
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(full), 0) << "more pages follow";
    // Sub-command 2 brings a further page without tables, so Bear's name and category must come
    // from those of the first page.
    EXPECT_EQ(rig.Deliver(monster(RecordBytes().U8(80).U8(2), 101, 90).U16(0xFFFF)), 1);
    const MonsterInfo* wolf = rig.library.FindByName("Wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->category, "Beasts");
    EXPECT_EQ(wolf->health, 25);
    EXPECT_EQ(wolf->killsToMaster, 200);
    ASSERT_EQ(wolf->loot.size(), 1u);
    EXPECT_EQ(wolf->loot[0].rarity, 2);
    ASSERT_EQ(wolf->boosts.size(), 1u);
    EXPECT_EQ(wolf->boosts[0].name, "Hunt");
    ASSERT_EQ(wolf->boosts[0].prices.size(), 1u);
    EXPECT_EQ(wolf->boosts[0].prices[0].currencyItem, 3043);
    EXPECT_EQ(wolf->boosts[0].prices[0].oneHour, 100);
    EXPECT_EQ(rig.library.GetMonsterCategories(), (std::vector<std::string>{"Beasts"}));

    // Sub-command 3 sets one kill count of one monster. The byte after the id picks which: 2 is
    // the enraged kills, and the plain kills stay at 0.
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(80).U8(3).U16(100).U8(2).Varint(9)), 1);
    EXPECT_EQ(rig.library.FindByName("Wolf")->enragedKills, 9);
    EXPECT_EQ(rig.library.FindByName("Wolf")->kills, 0);
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(80).U8(3).U16(100).U8(2).Varint(9)), 0);
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(80).U8(3).U16(555).U8(1).Varint(9)), 0) << "an unknown id";

    // Sub-command 1 is the progress list. It names monsters by id as well, and 0xFFFF ends it.
    RecordBytes progress = RecordBytes().U8(80).U8(1).U16(101).U8(1).Varint(33).Varint(1).Varint(77).U8(0);
    EXPECT_EQ(rig.Deliver(progress.U16(0xFFFF)), 1);
    EXPECT_EQ(rig.library.FindByName("Bear")->kills, 33);
    EXPECT_EQ(rig.library.FindByName("Bear")->loot[0].counter, 77);

    RecordBytes boost = RecordBytes().U8(80).U8(4).String("Beasts").String("double").U64(1'900'000'000);
    EXPECT_EQ(rig.Deliver(boost), 1);
    EXPECT_EQ(rig.library.GetRotatingBoost().text, "double");
    EXPECT_EQ(rig.Deliver(boost), 0) << "the same boost again";
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(80).U8(5)), 0) << "an unknown sub-command consumes its byte alone";
}

// Every monster of a list and of a progress message copies its name, class and boost texts from
// the tables: each copy is cut, so one long table entry cannot grow a message's work a
// thousandfold. The cut name is still the one the progress and kill messages find the monster by.
TEST(LibraryStoreTest, TextsCopiedFromTheBestiaryTablesAreCut) {
    const size_t cut = LibraryLimits::MaxCopiedText;
    const std::string longName = std::string(cut, 'W') + " of the far north";
    RecordBytes full = RecordBytes().U8(80).U8(0);
    // Each text is longer than the limit by a different amount, and each is filled with its own
    // letter, so a mixed-up or uncut copy would show in the comparisons.
    full.U8(1).U8(2).String(std::string(cut + 5, 'H')).String(std::string(cut + 9, 'm'));
    full.U8(1).U8(1).String(std::string(cut + 1, 'B'));
    full.U16(0);
    full.U16(1).U16(100).String(longName);
    full = WithOutfit(full.U16(100).U8(1).Varint(25).Varint(10).Varint(1).Varint(2).Varint(3).Varint(4));
    full.U8(1).U16(3031).U8(0).U8(0).U8(0).Varint(5);
    full.Varint(10).Varint(50).Varint(200).U8(1).U8(2).U8(0).U32(0).U32(0).U16(0xFFFF);
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(full), 1);
    const std::vector<MonsterInfo> monsters = rig.library.GetMonsters();
    ASSERT_EQ(monsters.size(), 1u);
    const MonsterInfo& monster = monsters[0];
    EXPECT_EQ(monster.name, longName.substr(0, cut));
    EXPECT_EQ(monster.category, std::string(cut, 'B'));
    ASSERT_EQ(monster.boosts.size(), 1u);
    EXPECT_EQ(monster.boosts[0].name, std::string(cut, 'H'));
    EXPECT_EQ(monster.boosts[0].description, std::string(cut, 'm'));

    // The message carries id 100, not the name. The id has to lead to the shortened name under
    // which the store holds the monster, or the update would find nothing.
    RecordBytes progress = RecordBytes().U8(80).U8(1).U16(100).U8(1).Varint(33).Varint(1).Varint(77).U8(0);
    EXPECT_EQ(rig.Deliver(progress.U16(0xFFFF)), 1);
    EXPECT_EQ(rig.library.FindByName(monster.name)->kills, 33);
    EXPECT_EQ(rig.library.FindByName(monster.name)->loot[0].counter, 77);
    // Here the selecting byte is 4, which sets the elite kills.
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(80).U8(3).U16(100).U8(4).Varint(6)), 1);
    EXPECT_EQ(rig.library.FindByName(monster.name)->eliteKills, 6);
}

// The protocol reads each list into the records it kept from the message before: a shorter
// message leaves nothing of a longer one.
TEST(LibraryStoreTest, EachLibraryMessageLeavesOnlyWhatItSent) {
    // Appends one tree whose tier and talent counts the caller chooses. It writes into the
    // caller's bytes, so the trees follow each other in one message.
    auto tree = [](RecordBytes& bytes, int subclass, int tiers, int talents) {
        bytes.U8(5).U8(subclass).U8(tiers);
        for (int t = 0; t < tiers; ++t) {
            bytes.U8(t).U8(t + 1).U8(t % 2).U8(talents);
            for (int i = 0; i < talents; ++i)
                bytes.U8(i).U8(3).U16(9000 + i).U16(9100 + i).String("Talent with a long name " + std::to_string(i))
                    .String("what it does, at some length");
        }
    };
    StoreRig rig;
    RecordBytes twoTrees = RecordBytes().U8(79).U8(2);
    // Three tiers of two talents come first, so that anything kept from them would show in the
    // sizes of the later tree, which has one of each.
    tree(twoTrees, 1, 3, 2);
    tree(twoTrees, 2, 1, 1);
    EXPECT_EQ(rig.Deliver(twoTrees), 1);
    RecordBytes oneTree = RecordBytes().U8(79).U8(1);
    tree(oneTree, 4, 1, 1);
    EXPECT_EQ(rig.Deliver(oneTree), 1);
    ASSERT_EQ(rig.library.GetSubclasses().size(), 1u);
    const TalentTree& left = rig.library.GetSubclasses()[0];
    EXPECT_EQ(left.subclass, 4);
    ASSERT_EQ(left.tiers.size(), 1u);
    ASSERT_EQ(left.tiers[0].talents.size(), 1u);
    EXPECT_EQ(left.tiers[0].talents[0].name, "Talent with a long name 0");

    // The store starts empty, so the clear flag has nothing to remove and just the append emits.
    // From the second message on there are two emits.
    EXPECT_EQ(rig.Deliver(Spells(1, {2001, 2002, 2003})), 1);
    EXPECT_EQ(rig.Deliver(Spells(1, {2001, 2002, 2003})), 2) << "emptied, then appended, though the same";
    EXPECT_EQ(rig.Deliver(Spells(1, {2005})), 2);
    // The whole record is compared, so a text or number left over from the three longer messages
    // would fail the test, not just a wrong count.
    SpellInfo expected;
    expected.name = "Spell 2005";
    expected.description = "burns";
    expected.spellClass = 3;
    expected.vocation = 5;
    expected.id = 2005;
    expected.manaUsage = 40;
    expected.magicLevel = 12;
    expected.flag3 = true;
    EXPECT_EQ(rig.library.GetSpells(), std::vector<SpellInfo>{expected});

    auto pets = [](const std::vector<std::string>& names) {
        RecordBytes bytes = RecordBytes().U8(82).U8(static_cast<int>(names.size()));
        for (const std::string& name : names) {
            bytes = WithOutfit(bytes.String(name).String("a pet with a long description"));
            bytes.U8(0);
        }
        return bytes;
    };
    // Three pets, then one: the second message must replace the list instead of overwriting its
    // first entry.
    EXPECT_EQ(rig.Deliver(pets({"Cat", "Dog", "Owl"})), 1);
    EXPECT_EQ(rig.Deliver(pets({"Rat"})), 1);
    ASSERT_EQ(rig.library.GetPets().size(), 1u);
    EXPECT_EQ(rig.library.GetPets()[0].name, "Rat");
}

// The server sends a new rotating boost together with a monster list that has not changed: the
// open bestiary's banner shows the new boost, and a click on it picks the new category.
TEST(LibraryStoreTest, ANewRotatingBoostReachesAnOpenBestiaryWhileTheListStaysTheSame) {
    RecordBytes list = RecordBytes().U8(80).U8(0).U8(0);
    list.U8(2).U8(1).String("Beasts").U8(2).String("Vermin");
    list.U16(0).U16(2).U16(100).String("Wolf").U16(101).String("Rat");
    // Both monsters come without loot or boosts, and each sits in its own category, so picking a
    // category is a real choice between two.
    for (auto [id, category] : {std::pair{100, 1}, std::pair{101, 2}}) {
        list = WithOutfit(list.U16(id).U8(category).Varint(25).Varint(10).Varint(1).Varint(2).Varint(3).Varint(4));
        list.U8(0).Varint(10).Varint(50).Varint(200).U8(0);
    }
    list.U16(0xFFFF);
    auto boost = [](const std::string& category) {
        return RecordBytes().U8(80).U8(4).String(category).String("more experience").U64(1'900'000'000);
    };
    StoreRig rig;
    rig.Deliver(list);
    GuiTestWindow test{1000, 700};
    test.UseFixedWidthFont(7);
    BestiaryWindow::Hooks hooks;
    // Fixed clocks keep the run repeatable. The Unix time of 1,700,000,000 lies before the boost's
    // 1,900,000,000, so the boost is still running when the banner is drawn.
    hooks.page.clock = [] { return 5000u; };
    hooks.page.unixSeconds = [] { return int64_t{1'700'000'000}; };
    auto* window = new BestiaryWindow(rig.library, rig.premiumShop, rig.options, hooks);
    test.gui.AddControl(window, true);
    test.gui.Draw();
    BestiaryGrid& grid = *window->GetGrid();
    auto bannerPicks = [&](const std::string& category) {
        // The boost and the unchanged list arrive in one delivery. The posted work has to run and
        // the window has to be drawn before the click, so that the banner clicked is the updated
        // one.
        rig.rig.DeliverParts({boost(category).bytes, list.bytes});
        rig.RunPostedWork();
        test.gui.Draw();
        // A click on the banner, as the pointer's events come.
        const int x = grid.x + 40;
        const int y = grid.y + 30;
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
        return grid.GetCategoryDropdown()->GetSelectedText();
    };
    EXPECT_EQ(bannerPicks("Beasts"), "Beasts");
    // Puts the choice back to all categories, so the second result cannot rest on the first
    // click's selection.
    grid.GetCategoryDropdown()->SetSelectedText(BestiaryGrid::AllCategories);
    EXPECT_EQ(bannerPicks("Vermin"), "Vermin");
}
