// The item and creature tooltip: the row icons of the property table, the rows an item and a
// creature give, what a second build changes, the lock boxes, and the bounds on server texts.
#include "panels/GameTooltip.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "panels/ItemPropertyTable.h"
#include "panels/TooltipFormat.h"
#include "stores/EquipmentStore.h"
#include "world/Creature.h"
#include "world/ItemType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// No test sets a worth for the gold coin, so the 10 000 gold per coin in the expected rows hangs
// on this id.
constexpr uint16_t Sword = 3111;
constexpr uint16_t Arrow = 3112;
constexpr uint16_t GoldCoin = 5061;

// Each row as its pieces joined by "|": a label as its icon in brackets, then its text; a lock
// box as "<lock>"; a separator as an empty row and "---". A labelled row has an empty title, so it reads
// "[icon]|label|value" (or "|label|value" without icon).
std::vector<std::string> Rows(const GUIControl& tooltip) {
    std::vector<std::string> rows;
    for (const GUIControl* row : tooltip.children) {
        // A separator is a direct child without pieces, so it is told apart before the loop over
        // pieces.
        if (dynamic_cast<const GUILine*>(row)) {
            rows.push_back("---");
            continue;
        }
        std::string text;
        // Whether text is empty cannot tell the first piece: a labelled row begins with an empty
        // title, and its leading "|" would be lost.
        bool first = true;
        for (const GUIControl* piece : row->children) {
            if (!first)
                text += "|";
            first = false;
            if (const auto* box = dynamic_cast<const GUICheckbox*>(piece)) {
                text += "<lock>";
            } else if (const auto* label = dynamic_cast<const GUIText*>(piece)) {
                // Icon 0 stands for no icon and leaves no brackets.
                if (label->icon != 0)
                    text += "[" + std::to_string(label->icon) + "]";
                text += label->text;
            }
        }
        rows.push_back(text);
    }
    return rows;
}

using RowList = std::vector<std::string>;

// The tooltip is a plain member and is not added to the GUI, so the constructor hands it the
// window itself. The item types go into the shared registry, where the tests also look them up
// through ItemTypes::GetInstance().
class GameTooltipTest : public ::testing::Test {
protected:
    GameTooltipTest() { tooltip.SetWindowRecursive(&test.window); }

    // A second call for the same id puts a new record in the place of the old one, which the tests
    // on replaced types rely on.
    ItemType& Type(uint16_t id, const std::string& name) {
        ItemType& type = types.Add(id);
        type.name = name;
        return type;
    }
    // A sword type whose own record has the values given, and a thing of it with its own copy.
    EquipmentInfo& GiveBase(ItemType& type) {
        // The record takes ownership, and the reference returned lets a test go on changing the
        // values in place.
        type.SetExtra(std::make_unique<EquipmentInfo>());
        return *type.GetExtra();
    }
    EquipmentInfo& GiveDetails(Thing& thing) {
        // These values belong to the one item. The tooltip compares them with the type's record
        // from GiveBase to show a bonus.
        thing.SetDetails(std::make_unique<EquipmentInfo>());
        return *thing.GetDetails();
    }

    GuiTestWindow test;
    ScopedItemTypes types;
    GameTooltip tooltip;
};

TEST(ItemPropertyTableTest, LabelsFindTheirIconsAlsoAfterSet) {
    struct Case {
        const char* label;
        int sprite;
    };
    // Lookup is exact in case and spacing. "Set Melee" has the icon of "Melee", but "Set Gathering
    // Boost" does not have that of "Gathering", so the whole rest of the label counts. Unknown
    // labels give 0.
    const Case cases[] = {
        {"Class", 14418},   {"Owner", 14418},       {"Melee", 14375},           {"Set Melee", 14375},
        {"Set", 13711},     {"Health", 14335},      {"Collectible Loot Boost", 11471},
        {"Ironborn", 0},    {"Tier", 0},            {"melee", 0},               {"Set  Melee", 0},
        {"Gathering", 14326}, {"Set Gathering Boost", 14359},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemPropertySprite(c.label), c.sprite) << c.label;
    // Adding or removing a table entry has to change this number as well.
    EXPECT_EQ(ItemPropertyTable.size(), 44u);
}

TEST(TooltipFormatTest, ClassNamesDecimalsAndJoinedValues) {
    EXPECT_EQ(PlayerClassName(1), "Warrior");
    EXPECT_EQ(PlayerClassName(8), "Barbarian");
    EXPECT_EQ(PlayerClassName(10), "Marksman");
    // Class numbers run from 1 to 10; the numbers on either side give an empty name, not an error.
    EXPECT_EQ(PlayerClassName(0), "");
    EXPECT_EQ(PlayerClassName(11), "");
    EXPECT_EQ(FormatOneDecimal(12.0f), "12.0");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3; the tie goes to the even
    // digit.
    EXPECT_EQ(FormatOneDecimal(2.25f), "2.2");
    // The plus sign goes before the value, while other marks such as "%" and "p" go after it.
    EXPECT_EQ(JoinSignedValue("%", "12"), "12%");
    EXPECT_EQ(JoinSignedValue("", "7"), "7");
    EXPECT_EQ(JoinSignedValue("+", "5"), "+5");
    EXPECT_EQ(JoinSignedValue("p", "3"), "3p");
}

TEST_F(GameTooltipTest, ItemRowsByCountValueTextsAndNamedAttributes) {
    struct Case {
        const char* name;
        uint16_t id;
        int count;
        RowList rows;
    };
    ItemType& coins = Type(GoldCoin, "gold coin");
    coins.secondText = "Shiny.\n\nMinted in the capital.";
    coins.AddAttribute("Type", "Currency");
    Type(Sword, "short sword");
    // A count of 1 gets no count row, but 0 does. The worth is multiplied by the count, 3 * 10 000
    // = 30 000, and the blank line between the two texts is dropped.
    const Case cases[] = {
        {"one coin", GoldCoin, 1, {"gold coin", "|Value|10 000 gold", "Shiny.", "Minted in the capital.", "|Type|Currency"}},
        {"three coins", GoldCoin, 3,
         {"gold coin", "[14286]|Count|3", "|Value|30 000 gold", "Shiny.", "Minted in the capital.", "|Type|Currency"}},
        {"a sword", Sword, 1, {"short sword"}},
        {"no count", Sword, 0, {"short sword", "[14286]|Count|0"}},
    };
    // One tooltip serves all cases, so each build also has to remove the rows of the one before.
    for (const Case& c : cases) {
        tooltip.BuildItemTooltip(ItemTypes::GetInstance().Get(c.id), nullptr, c.count, 0);
        EXPECT_EQ(Rows(tooltip), c.rows) << c.name;
    }
    tooltip.BuildItemTooltip(nullptr, nullptr, 1, 0);
    EXPECT_TRUE(Rows(tooltip).empty()) << "no type, no rows";
}

TEST_F(GameTooltipTest, ThingRowsTierOwnerLabelAndAutoLoot) {
    ItemType& sword = Type(Sword, "short sword");
    Thing thing;
    thing.SetId(Sword);
    thing.SetTier(2);
    thing.ownerText = "Aldric";
    thing.labelText = "spare";
    thing.thirdText = "keep";
    // The thing adds its tier, owner, label and auto loot rows to the type's name. The auto loot
    // row ends with a marker icon, as the item is not in an opened bag.
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{"short sword", "[14436]|Tier|Epic", "Aldric", "|Label|spare",
                                      "|Auto Loot|keep|[14312]"}));
    // The header takes the epic colour, the tier row too.
    auto* header = dynamic_cast<GUIText*>(tooltip.children.front()->children.front());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->textColor, 0xe6ee35a3u);

    // The environment is shared by all tooltips, and this function refers to a local thing. It
    // must be put back before the test ends, or a later build could call it with the thing gone.
    GameTooltipEnvironment::Get().inOpenedBag = [&](const Thing& item) { return &item == &thing; };
    // A new text makes this build differ from the last, so the rows are made again and the marker
    // is decided anew.
    thing.thirdText = "take";
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    EXPECT_EQ(Rows(tooltip).back(), "|Auto Loot|take") << "no marker inside the opened bag";
    GameTooltipEnvironment::Get() = {};
}

TEST_F(GameTooltipTest, StarsFillUpToTheRecordsValue) {
    ItemType& sword = Type(Sword, "short sword");
    EquipmentInfo& base = GiveBase(sword);
    // The first star is full even at 0: a value of n fills n + 1 of the three, and 9 still gives
    // three.
    const std::pair<int, const char*> cases[] = {
        {0, "short sword|[14412]|[14413]|[14413]"},
        {1, "short sword|[14412]|[14412]|[14413]"},
        {2, "short sword|[14412]|[14412]|[14412]"},
        {9, "short sword|[14412]|[14412]|[14412]"},
    };
    for (const auto& [stars, header] : cases) {
        base.stars = static_cast<uint8_t>(stars);
        // The record is changed in place, and a build with the same inputs may keep its rows.
        // Going through other flags first makes the second build a fresh one in each round.
        tooltip.BuildItemTooltip(&sword, nullptr, 1, TooltipBuildFlag::TypeView);
        tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
        // Calling front() on an empty list is undefined, so the test stops here if no row came.
        ASSERT_FALSE(Rows(tooltip).empty());
        EXPECT_EQ(Rows(tooltip).front(), header) << stars;
    }
}

TEST_F(GameTooltipTest, ClassRowsByWeaponKindAndClassFlags) {
    struct Case {
        const char* name;
        int weaponKind;
        bool twoHanded, warrior, ranger, mage;
        RowList classRows;
    };
    // The flags give one row per class, but none when all three are set. A weapon kind decides the
    // class itself: kind 3 gives Ranger although the warrior and mage flags are set, and kind 5
    // gives Mage with no flag at all.
    const Case cases[] = {
        {"all three classes", 0, false, true, true, true, {}},
        {"warrior and mage", 0, false, true, false, true, {"[14418]|Class|Warrior", "[14418]|Class|Mage"}},
        {"ranger only", 0, false, false, true, false, {"[14418]|Class|Ranger"}},
        {"a two-handed sword", 1, true, true, false, false,
         {"[14418]|Class|Warrior", "[14374]|Subclass|Barbarian", "[14421]|Two-handed|Yes"}},
        {"a bow suppresses the flags", 3, false, true, false, true, {"[14418]|Class|Ranger"}},
        {"a wand", 5, false, false, false, false, {"[14418]|Class|Mage"}},
    };
    // An empty name gives no header row, so the expected lists hold just the rows under test.
    ItemType& sword = Type(Sword, "");
    GiveBase(sword);
    for (const Case& c : cases) {
        Thing thing;
        thing.SetId(Sword);
        EquipmentInfo& details = GiveDetails(thing);
        details.weaponKind = c.weaponKind;
        details.twoHanded = c.twoHanded;
        details.warriorClass = c.warrior;
        details.rangerClass = c.ranger;
        details.mageClass = c.mage;
        tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
        EXPECT_EQ(Rows(tooltip), c.classRows) << c.name;
    }
}

TEST_F(GameTooltipTest, AttributeRowsShowBonusesAgainstTheType) {
    struct Case {
        const char* name;
        bool listed;
        RowList rows;
    };
    // The type's melee 10 and attack 10.0; the item's melee 12, gathering 5, attack 12.0,
    // defense 3.0 (the type has none), a marked dodge of 4 and mana steal 2.
    const Case cases[] = {
        {"with the record's list flag", true,
         {"[14415]|Attack|12.0|+2.0", "[14419]|Defense|3.0", "[14375]|Melee|10|+2", "[14326]|Gathering|+5",
          "[14302]|Mana Steal|2p", "[14300]|Dodge|4p|[12468]"}},
        {"without it", false,
         {"[14415]|Attack|12.0|+2.0", "[14419]|Defense|3.0", "[14375]|Melee|12", "[14326]|Gathering|+5",
          "[14302]|Mana Steal|2p", "[14300]|Dodge|4p|[12468]"}},
    };
    // The type has no gathering, so the item's 5 is all bonus and reads "+5". Its missing defense
    // gives the plain 3.0 without a difference.
    ItemType& sword = Type(Sword, "");
    EquipmentInfo& base = GiveBase(sword);
    base.melee = 10;
    base.attack = 10.0f;
    for (const Case& c : cases) {
        Thing thing;
        thing.SetId(Sword);
        EquipmentInfo& details = GiveDetails(thing);
        // All three class flags together suppress the class rows, which keeps them out of the
        // expected lists.
        details.warriorClass = details.rangerClass = details.mageClass = 1;
        details.melee = 12;
        details.gathering = 5;
        details.attack = 12.0f;
        details.defense = 3.0f;
        details.dodge = 4;
        details.manaSteal = 2;
        // Bit 14 belongs to dodge and puts the marker icon at the end of its row.
        details.markedAttributes = 1u << 14;
        // With the flag set, melee is split into the type's 10 and the item's +2; without it the
        // row shows the sum, 12. Attack shows its difference either way.
        details.attributeList = c.listed;
        tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
        EXPECT_EQ(Rows(tooltip), c.rows) << c.name;
    }
}

TEST_F(GameTooltipTest, TypeViewListsAttributesOnlyWhenTheTypeAsksAndOffersItsSale) {
    ItemType& sword = Type(Sword, "");
    EquipmentInfo& base = GiveBase(sword);
    base.warriorClass = base.rangerClass = base.mageClass = 1;
    base.melee = 10;
    // A single sale entry is enough for the Sellable row, which says Yes and does not name the
    // buyer.
    sword.AddProperty({"Tobin", 5, 0});
    tooltip.BuildItemTooltip(&sword, nullptr, 1, TooltipBuildFlag::TypeView);
    EXPECT_EQ(Rows(tooltip), (RowList{"[12470]|Sellable|Yes"}));
    base.attributeList = 1;
    // The list flag was changed inside the record. The build without TypeView comes between two
    // with it, so the last one has new inputs and makes its rows again.
    tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
    tooltip.BuildItemTooltip(&sword, nullptr, 1, TooltipBuildFlag::TypeView);
    EXPECT_EQ(Rows(tooltip), (RowList{"[14375]|Melee|10", "[12470]|Sellable|Yes"}));
    tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{"[14375]|Melee|10"})) << "no sale outside the type view";
}

TEST_F(GameTooltipTest, AmmunitionAndTheWornSetWithItsBonus) {
    Type(Arrow, "arrow");
    ItemType& bow = Type(Sword, "");
    EquipmentInfo& base = GiveBase(bow);
    // Bonuses are keyed by the number of pieces they need. With 2 pieces worn the bonus of key 2
    // shows and that of key 4 does not; the highest key gives the 4 in "2/4".
    TierDetails two;
    two.key = 2;
    two.details.gathering = 5;
    bow.AddTierDetails(two);
    TierDetails four;
    four.key = 4;
    four.details.melee = 3;
    bow.AddTierDetails(four);
    base.warriorClass = base.rangerClass = base.mageClass = 1;
    Thing thing;
    thing.SetId(Sword);
    EquipmentInfo& details = GiveDetails(thing);
    details.warriorClass = details.rangerClass = details.mageClass = 1;
    details.ammunition = Arrow;
    thing.setPieces = 2;
    tooltip.BuildItemTooltip(&bow, &thing, 1, 0);
    EXPECT_EQ(Rows(tooltip),
              (RowList{"[14261]|Ammo|arrow", "", "---", "[13711]|Set|2/4", "[14326]|Set Gathering|+5"}));

    // 255 marks an item that is not worn, so it is not read as a count. No type is registered
    // under 9999, so there is no name for the ammunition row.
    thing.setPieces = 255;
    details.ammunition = 9999;
    tooltip.BuildItemTooltip(&bow, &thing, 1, 0);
    EXPECT_TRUE(Rows(tooltip).empty()) << "an item not worn counts no set; an unknown ammunition shows no row";
}

// The server sends no details for many worn items: their set counts all the same, with the
// type's own record standing in for theirs.
TEST_F(GameTooltipTest, AWornSetPieceWithoutDetailsShowsItsSetAndFollowsTheCount) {
    constexpr uint16_t Helmet = 3113;
    constexpr uint16_t Boots = 3114;
    EquipmentStore equipment;
    for (uint16_t id : {Helmet, Boots}) {
        ItemType& piece = Type(id, "");
        GiveBase(piece);
        // Each piece lists all three members, itself included, which is what the store counts and
        // where the 3 in "2/3" comes from.
        for (uint16_t member : {Helmet, Boots, Sword})
            piece.AddListedId(member);
        TierDetails two;
        two.key = 2;
        two.details.gathering = 5;
        piece.AddTierDetails(two);
        TierDetails three;
        three.key = 3;
        three.details.melee = 3;
        piece.AddTierDetails(three);
    }
    Type(Sword, "");
    // Putting an item on does not by itself bring the counts up to date here: CountSetPieces runs
    // after each change and renews the number on the pieces already worn.
    auto wear = [&](int slot, uint16_t id) {
        Thing item;
        item.SetId(id);
        equipment.SetSlot(slot, item);
        equipment.CountSetPieces();
    };
    wear(0, Helmet);
    wear(8, Boots);
    // This points at the store's own item, not at the local one in wear, so later counts reach the
    // thing the tooltip shows.
    Thing* helmet = equipment.GetSlot(0);
    // The test means something only while the item has no details of its own.
    ASSERT_EQ(helmet->GetDetails(), nullptr);
    tooltip.BuildItemTooltip(helmet->GetItemType(), helmet, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{"", "---", "[13711]|Set|2/3", "[14326]|Set Gathering|+5"}));

    // The third piece reaches key 3, whose melee bonus takes the place of the gathering bonus of
    // key 2; the two are not added up.
    wear(4, Sword);
    tooltip.Process();
    EXPECT_EQ(Rows(tooltip), (RowList{"", "---", "[13711]|Set|3/3", "[14375]|Set Melee|3"}))
        << "a third piece put on shows in the open tooltip";
}

TEST_F(GameTooltipTest, ASecondBuildChangesNothingUnlessAnInputOrTextChanged) {
    ItemType& sword = Type(Sword, "short sword");
    Thing thing;
    thing.SetId(Sword);
    thing.labelText = "spare";
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    // The header's address tells whether the rows were made again. After a rebuild this pointer is
    // just compared, never followed, as its control may be gone.
    const GUIControl* header = tooltip.children.front();
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    EXPECT_EQ(tooltip.children.front(), header) << "the same rows";
    thing.labelText = "gift";
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    EXPECT_NE(tooltip.children.front(), header) << "rebuilt for the new label";
    EXPECT_EQ(Rows(tooltip).back(), "|Label|gift");
    // Drawing builds again from the live thing.
    thing.labelText = "old";
    tooltip.Process();
    EXPECT_EQ(Rows(tooltip).back(), "|Label|old");
}

TEST_F(GameTooltipTest, AThingThatWentAwayEmptiesTheTooltipWhenDrawn) {
    ItemType& sword = Type(Sword, "short sword");
    auto thing = std::make_unique<Thing>();
    thing->SetId(Sword);
    tooltip.BuildItemTooltip(&sword, thing.get(), 1, 0);
    EXPECT_EQ(tooltip.GetSubject(), thing.get());
    // The tooltip does not own its subject. It has to notice that the thing is gone before it
    // reads it, and both the rows and the subject are cleared.
    thing.reset();
    tooltip.Process();
    EXPECT_TRUE(Rows(tooltip).empty());
    EXPECT_EQ(tooltip.GetSubject(), nullptr);
}

TEST_F(GameTooltipTest, AReplacedTypeIsFoundAgainByItsId) {
    Type(Sword, "short sword");
    tooltip.BuildItemTooltip(ItemTypes::GetInstance().Get(Sword), nullptr, 1, 0);
    // The tooltip was built from the record this call replaces. Process must not read that old
    // pointer but look the id up again, which brings the new name.
    Type(Sword, "long sword");
    tooltip.Process();
    EXPECT_EQ(Rows(tooltip), (RowList{"long sword"}));
}

TEST_F(GameTooltipTest, ARecordSentAgainAtTheFreedAddressIsANewType) {
    // One object stands for two records at one address: the second took the first's freed place.
    ItemType atOneAddress(Sword);
    atOneAddress.name = "short sword";
    types.Add(Sword);
    tooltip.BuildItemTooltip(&atOneAddress, nullptr, 1, 0);
    atOneAddress.name = "long sword";
    // The pointer, id, count and flags are the same in both builds, so comparing these alone would
    // keep "short sword" on show.
    types.Add(Sword);
    tooltip.BuildItemTooltip(&atOneAddress, nullptr, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{"long sword"}));
}

TEST_F(GameTooltipTest, LockBoxesInLockModeAndTheirCallback) {
    ItemType& sword = Type(Sword, "");
    EquipmentInfo& base = GiveBase(sword);
    base.warriorClass = base.rangerClass = base.mageClass = 1;
    base.melee = 10;
    base.attack = 10.0f;
    Thing thing;
    thing.SetId(Sword);
    EquipmentInfo& details = GiveDetails(thing);
    // The copy brings the three class flags along, so no class rows appear; the lines after it set
    // the values that differ from the type.
    details = base;
    details.melee = 12;
    details.attack = 11.0f;
    details.distance = 4;
    // In lock mode each attribute row ends with a box. The list flag is not set, so melee shows
    // its full 12, while attack still shows 11.0 - 10.0 as +1.0.
    tooltip.BuildItemTooltip(&sword, &thing, 1, TooltipBuildFlag::LockMode);
    EXPECT_EQ(Rows(tooltip), (RowList{"[14415]|Attack|11.0|+1.0|<lock>", "[14375]|Melee|12|<lock>",
                                      "[14352]|Distance|4|<lock>"}));
    std::vector<int> asked;
    // The callback receives the attribute's key, and the box is checked once it returns true.
    tooltip.lockCallback = [&](int key) {
        asked.push_back(key);
        return true;
    };
    // The boxes are found in row order: 0 is attack, 1 melee, 2 distance. The count is checked
    // before they are used by index.
    std::list<GUIControl*> all;
    tooltip.GetDescendants(all);
    std::vector<GUICheckbox*> boxes;
    for (GUIControl* control : all)
        if (auto* box = dynamic_cast<GUICheckbox*>(control))
            boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 3u);
    boxes[1]->onLeftPress();
    EXPECT_EQ(asked, (std::vector<int>{4})) << "melee is key 4";
    EXPECT_TRUE(boxes[1]->checked);
    // The lock that takes the last place: the owner hides the unchecked boxes from inside its
    // callback, before the box is checked; the box it locked stays shown.
    tooltip.lockCallback = [&](int key) {
        asked.push_back(key);
        tooltip.SetEquipmentLocksEnabled(false);
        return true;
    };
    boxes[2]->onLeftPress();
    EXPECT_TRUE(boxes[2]->checked);
    EXPECT_FALSE(boxes[2]->HasFlag(GUIControlFlag::Hidden)) << "the lock just taken shows";
    // Called outside a press this time: the unchecked attack box is hidden, and the checked ones
    // stay.
    tooltip.SetEquipmentLocksEnabled(false);
    EXPECT_TRUE(boxes[0]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(boxes[1]->HasFlag(GUIControlFlag::Hidden)) << "a checked lock stays";
    // The item and flags are the same, so the controls must survive; otherwise the pointers in
    // boxes would dangle and the checks would be lost.
    tooltip.BuildItemTooltip(&sword, &thing, 1, TooltipBuildFlag::LockMode);
    EXPECT_TRUE(boxes[1]->checked) << "an unchanged item keeps its rows and boxes";
}

TEST_F(GameTooltipTest, CreatureRowsByTheirFlags) {
    struct Case {
        const char* name;
        uint32_t flags;
        RowList rows;
    };
    // All cases use the same creature values, so the flags alone decide the rows. The label text
    // is the owner for a monster and the guild for a player, and an npc shows its name alone even
    // with health set.
    const Case cases[] = {
        {"a monster with an owner", 0x80, {"Wolf", "[14335]|Health|1 500", "[14418]|Owner|Tobin"}},
        {"a traded ironborn player", 0x40 | 0x80000 | 0x4000000,
         {"Wolf", "[14335]|Health|1 500", "[14417]|Level|42", "[14459]|Class|Mage", "[14484]|Guild|Tobin",
          "[9947]|Reborn", "[14312]|Recently Traded", "|Ironborn"}},
        {"an npc", 0x10, {"Wolf"}},
    };
    for (const Case& c : cases) {
        Creature creature;
        creature.SetName("Wolf");
        creature.SetCreatureFlags(c.flags);
        // The health row shows the current 1500, not the maximum of 2000.
        creature.health = 1500;
        creature.maxHealth = 2000;
        creature.level = 42;
        creature.rebornCount = 1;
        creature.SetTier(3);
        creature.labelText = "Tobin";
        tooltip.BuildCreatureTooltip(&creature, 0);
        EXPECT_EQ(Rows(tooltip), c.rows) << c.name;
        // Building from null clears the rows, so the next case starts from an empty tooltip.
        tooltip.BuildCreatureTooltip(nullptr, 0);
        EXPECT_TRUE(Rows(tooltip).empty());
    }
}

TEST_F(GameTooltipTest, ACreaturesHealthChangesOnlyItsValue) {
    Creature creature;
    creature.SetName("Rat");
    creature.SetCreatureFlags(0x80);
    creature.health = 20;
    creature.maxHealth = 20;
    tooltip.BuildCreatureTooltip(&creature, 0);
    const GUIControl* header = tooltip.children.front();
    // Health changes often in play, so its text is replaced in place and the other controls stay.
    creature.health = 7;
    tooltip.Process();
    EXPECT_EQ(tooltip.children.front(), header);
    EXPECT_EQ(Rows(tooltip), (RowList{"Rat", "[14335]|Health|7"}));
    // A monster has no level row, yet its level is among the inputs compared, so the whole tooltip
    // is made again.
    creature.level = 2;
    tooltip.Process();
    EXPECT_NE(tooltip.children.front(), header) << "a new level rebuilds";
}

TEST_F(GameTooltipTest, OrdinaryTextsShowWhole) {
    // These lengths have to stay below the bounds of the next test. The line is expected three
    // times: twice from the second text and once as the owner.
    const std::string name(40, 'n');
    const std::string line(80, 'd');
    const std::string origin(80, 'o');
    ItemType& sword = Type(Sword, name);
    sword.secondText = line + "\n" + line;
    sword.AddAttribute("Origin", origin);
    Thing thing;
    thing.SetId(Sword);
    thing.ownerText = line;
    tooltip.BuildItemTooltip(&sword, &thing, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{name, line, line, line, "|Origin|" + origin}));
}

TEST_F(GameTooltipTest, ServerTextsAreBoundedInLengthAndLines) {
    ItemType& sword = Type(Sword, std::string(64 * 1024, 'n'));
    // At five bytes a line this makes about 13 100 lines, far more than the tooltip may show.
    while (sword.secondText.size() < 64 * 1024)
        sword.secondText += "line\n";
    for (int i = 0; i < 300; ++i)
        sword.AddAttribute("a" + std::to_string(i), std::string(2 * GameTooltip::MaxTextBytes, 'v'));
    tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
    RowList rows = Rows(tooltip);
    // One name row, then the most text lines and the most named attributes allowed; the rest of
    // the 300 are dropped from the end, so the last index is the maximum less one.
    ASSERT_EQ(rows.size(), 1 + GameTooltip::MaxTextLines + GameTooltip::MaxNamedAttributes);
    // The three dots count towards the limit, so a shortened text is exactly MaxTextBytes long.
    EXPECT_EQ(rows.front(), std::string(GameTooltip::MaxTextBytes - 3, 'n') + "...");
    EXPECT_EQ(rows.back(), "|a" + std::to_string(GameTooltip::MaxNamedAttributes - 1) + "|" +
                               std::string(GameTooltip::MaxTextBytes - 3, 'v') + "...");
}

TEST_F(GameTooltipTest, ALineReplacesTheSubjectAndABuildReplacesTheLine) {
    ItemType& sword = Type(Sword, "short sword");
    tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
    // The line also ends the tie to the sword. Otherwise Process would build the sword's rows
    // again over it.
    tooltip.ShowLine("A sparkle", 0xf0ffffff);
    EXPECT_EQ(Rows(tooltip), (RowList{"A sparkle"}));
    tooltip.Process();
    EXPECT_EQ(Rows(tooltip), (RowList{"A sparkle"})) << "drawing keeps the line";
    // The inputs equal those of the first build, but the line has replaced its rows, so this build
    // must not be skipped as a repeat.
    tooltip.BuildItemTooltip(&sword, nullptr, 1, 0);
    EXPECT_EQ(Rows(tooltip), (RowList{"short sword"}));
    tooltip.ShowLine("A sparkle", 0xf0ffffff);
    // A build without a type clears a shown line as well, not just the rows of an item.
    tooltip.BuildItemTooltip(nullptr, nullptr, 0, 0);
    EXPECT_TRUE(Rows(tooltip).empty());
}

} // namespace
