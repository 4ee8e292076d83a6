// The click rules as tables: left releases, drops, the smart cursor, right presses and menu rows.
#include "gamescreen/ClickRules.h"

#include <gtest/gtest.h>

using namespace ClickRules;

namespace {

// The first two squares differ only in their floor, which lets a case show whether a comparison
// looks at z or ignores it.
constexpr Position Square{100, 200, 7};
constexpr Position SquareBelow{100, 200, 8};
constexpr Position OtherSquare{101, 200, 7};
// Both slots are in the same container and differ only in z, so a comparison of x and y alone
// would take them for one place.
constexpr Position ContainerSlot3{ContainerX, 2, 4};
constexpr Position ContainerSlot4{ContainerX, 2, 5};
constexpr Position HeadSlot{SlotX, 0, 1};
constexpr Position Market{SlotX, MarketY, WindowZ};
// All zeros means that the pointer is over no place at all.
constexpr Position Nowhere{0, 0, 0};

} // namespace

// Checks the order in which the rules apply. A release over no place does nothing, whatever key is
// held. Press and release on different places are a drop, even with Ctrl held or a spell waiting.
// On the same place Ctrl wins over Shift, a waiting spell wins over the smart cursor, and a walk
// is what remains.
TEST(ClickRulesTest, LeftRelease) {
    struct Case {
        Position pressed, released;
        bool ctrl, shift, spell, smart;
        Release expected;
    };
    // Two map places count as the same when x and y agree, so Square to SquareBelow is still a
    // look or a follow. Container slots need z as well: slot 3 to slot 4 is a drop. On a slot, a
    // waiting spell and the smart cursor have no effect.
    const Case cases[] = {
        {Square, Nowhere, true, false, false, false, Release::Nothing},
        // A press resolves on the player's floor, a release on the highest drawn one.
        {Square, SquareBelow, true, false, false, false, Release::Look},
        {Square, SquareBelow, false, true, false, false, Release::Follow},
        {Square, SquareBelow, true, true, false, false, Release::Look},
        {Square, Square, false, false, true, true, Release::CastSpell},
        {Square, Square, false, false, false, true, Release::SmartCursor},
        {Square, Square, false, false, false, false, Release::Walk},
        {Square, OtherSquare, true, false, false, false, Release::Drop},
        {Square, OtherSquare, false, false, true, false, Release::Drop},
        // Off the map the slot (z) must agree too.
        {ContainerSlot3, ContainerSlot3, true, false, false, false, Release::Look},
        {ContainerSlot3, ContainerSlot4, true, false, false, false, Release::Drop},
        {ContainerSlot3, ContainerSlot3, false, false, false, false, Release::Nothing},
        {ContainerSlot3, ContainerSlot3, false, false, true, true, Release::Nothing},
        {ContainerSlot3, ContainerSlot4, false, false, false, false, Release::Drop},
        {HeadSlot, Square, false, false, false, false, Release::Drop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideRelease(c.pressed, c.released, c.ctrl, c.shift, c.spell, c.smart), c.expected)
            << c.pressed.x << "," << c.pressed.z << " -> " << c.released.x << "," << c.released.z << " ctrl " << c.ctrl
            << " shift " << c.shift << " spell " << c.spell << " smart " << c.smart;
}

// Where a drop ends depends on both ends. The market takes items from a container or a worn slot,
// but a thing dragged there from the map falls back to a plain move, and so does one dragged from
// the map to the upgrade window. The shop list, the action editor and the action bar are reached
// even from a map square.
TEST(ClickRulesTest, DropTargets) {
    struct Case {
        Position from, to;
        DropTarget expected;
    };
    const Case cases[] = {
        {ContainerSlot3, Market, DropTarget::Market},
        {HeadSlot, Market, DropTarget::Market},
        {Square, Market, DropTarget::Move},
        {Square, {SlotX, ShopListY, WindowZ}, DropTarget::ShopList},
        {Square, {SlotX, ActionEditorY, WindowZ}, DropTarget::ActionEditor},
        {Square, {SlotX, ActionBarY, WindowZ}, DropTarget::ActionBar},
        {ContainerSlot3, {ItemUpgradeX, 0, 0}, DropTarget::ItemUpgrade},
        {Square, {ItemUpgradeX, 0, 0}, DropTarget::Move},
        {Square, HeadSlot, DropTarget::Move},
        {Square, {SlotX, TradeOfferY, 0}, DropTarget::Move},
        {HeadSlot, ContainerSlot3, DropTarget::Move},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideDropTarget(c.from, c.to), c.expected) << c.to.x << "," << c.to.y;
}

// The keys decide first, Ctrl before Shift, and a full container does not change their result.
// Without a key a single item goes whole even into a full container. Only a larger stack leads to
// a question, or to NoSpace when the container is full: 5 asks, 20 with full set does not.
TEST(ClickRulesTest, DropAmounts) {
    struct Case {
        bool ctrl, shift;
        int count;
        bool full;
        DropAmount expected;
    };
    const Case cases[] = {
        {true, false, 5, false, DropAmount::WholeStack}, {false, true, 5, false, DropAmount::One},
        {false, false, 5, false, DropAmount::AskAmount}, {false, false, 1, false, DropAmount::WholeStack},
        {false, false, 1, true, DropAmount::WholeStack}, {false, false, 20, true, DropAmount::NoSpace},
        {true, false, 20, true, DropAmount::WholeStack}, {true, true, 20, true, DropAmount::WholeStack},
        {false, true, 20, true, DropAmount::One},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideDropAmount(c.ctrl, c.shift, c.count, c.full), c.expected)
            << "ctrl " << c.ctrl << " shift " << c.shift << " count " << c.count << " full " << c.full;
}

// Creatures are judged before things: the first one that is neither hidden nor the player's own
// decides the choice. If none is left, the tile's things are searched, and last the choice falls
// to walking, or to looking when the tile blocks or is missing.
TEST(ClickRulesTest, SmartCursor) {
    const CreatureFacts self{1, CreaturePlayer, true};
    const CreatureFacts monster{7, 0x80, false};
    const CreatureFacts hidden{8, CreatureIgnored, false};
    const CreatureFacts guide{9, CreatureNpc, false};
    const CreatureFacts shopkeeper{10, CreatureNpc | CreatureTrades, false};
    const CreatureFacts broker{11, CreatureNpc | CreatureMarket, false};
    // Each tile list begins with this ground. It has no flags, so it is never picked, and a tile
    // with nothing else gives a walk with id 0.
    const ThingFacts ground{false, 1000, 0, false};
    // The last value separates the two corpses. This one has it set and can be looted;
    // sealedCorpse has it unset and is passed over, although its type is marked usable.
    const ThingFacts corpse{false, 2000, TypeContainer | TypeLootable, true};
    const ThingFacts sealedCorpse{false, 2001, TypeUsable | TypeContainer | TypeLootable, false};
    const ThingFacts lever{false, 3000, TypeUsable, false};
    const ThingFacts chest{false, 3001, TypeUsable | TypeContainer, false};
    const ThingFacts fishing{false, FishingSpot, TypeUsable, false};
    const std::vector<ThingFacts> empty{ground};
    // The usable lever lies behind the corpse, so these cases also show that the corpse wins. Next
    // to the player it is looted; farther away the choice is a walk that still carries the
    // corpse's id 2000.
    const std::vector<ThingFacts> withCorpse{ground, corpse, lever};
    const std::vector<ThingFacts> fishingFirst{ground, fishing, chest};
    // The number of fishing spots matters. A single one is used, but two of them and nothing else
    // give a walk, or a look on a blocking tile. Any other usable thing comes first, as
    // fishingFirst shows with chest 3001.
    const std::vector<ThingFacts> fishingOnly{ground, fishing, fishing};
    const std::vector<ThingFacts> fishingAlone{ground, fishing};
    const std::vector<ThingFacts> sealed{ground, sealedCorpse, lever};
    struct Case {
        const char* name;
        std::vector<CreatureFacts> creatures;
        // A pointer, so that null can stand for no tile at all. That case gives a look even though
        // blocking is false, unlike a tile of bare ground, which gives a walk.
        const std::vector<ThingFacts>* tile;
        bool near, blocking;
        SmartChoice::Kind kind;
        uint32_t id;
    };
    const Case cases[] = {
        {"monster", {self, monster}, &empty, true, false, SmartChoice::Attack, 7},
        {"hidden creatures and the own are passed", {hidden, self, guide}, &empty, true, false, SmartChoice::Greet, 9},
        {"shop keeper", {shopkeeper}, &empty, true, false, SmartChoice::CharacterMenu, 10},
        {"broker", {broker}, &empty, true, false, SmartChoice::CharacterMenu, 11},
        {"corpse next to the player", {self}, &withCorpse, true, false, SmartChoice::Loot, 2000},
        {"corpse farther away", {}, &withCorpse, false, false, SmartChoice::Walk, 2000},
        {"fishing spot gives way", {}, &fishingFirst, true, false, SmartChoice::Use, 3001},
        {"only fishing spots", {}, &fishingOnly, true, false, SmartChoice::Walk, 0},
        {"only fishing spots on a blocking tile", {}, &fishingOnly, true, true, SmartChoice::Look, 0},
        {"a lone fishing spot is used", {}, &fishingAlone, true, false, SmartChoice::Use, FishingSpot},
        {"a closed corpse is not used", {}, &sealed, true, false, SmartChoice::Use, 3000},
        {"free ground", {}, &empty, true, false, SmartChoice::Walk, 0},
        {"wall", {}, &empty, true, true, SmartChoice::Look, 0},
        {"no tile", {}, nullptr, true, false, SmartChoice::Look, 0},
    };
    // Kind and id are both compared, because choices of the same kind may differ in the thing they
    // carry: a walk has id 2000 for the distant corpse and 0 for free ground.
    for (const Case& c : cases) {
        SmartChoice choice = ChooseSmart(c.creatures, c.tile, c.near, c.blocking);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        EXPECT_EQ(choice.id, c.id) << c.name;
    }
}

// The press is settled by how many targets it finds. One target is acted on at once, while two or
// more give a menu, and Ctrl asks for the menu even for a single target. Without the menu option
// or a key, a square with items only is used as a whole, with id 0.
TEST(ClickRulesTest, RightPress) {
    const CreatureFacts self{1, CreaturePlayer, true};
    const CreatureFacts monster{7, 0x80, false};
    const CreatureFacts guide{9, CreatureNpc, false};
    const CreatureFacts shopkeeper{10, CreatureNpc | CreatureTrades, false};
    const ThingFacts ground{false, 1000, 0, false};
    const ThingFacts lever{false, 3000, TypeUsable, false};
    // Unlike the chest of the smart cursor test, this one is only a container without the usable
    // flag. It still counts as a target, as the case with two items shows.
    const ThingFacts chest{false, 3001, TypeContainer, false};
    const ThingFacts fishing{false, FishingSpot, TypeUsable, false};
    const std::vector<ThingFacts> bare{ground};
    const std::vector<ThingFacts> oneItem{ground, lever};
    const std::vector<ThingFacts> twoItems{ground, lever, chest};
    const std::vector<ThingFacts> fishingFirst{ground, fishing, lever};
    const std::vector<ThingFacts> fishingAlone{ground, fishing};
    using T = std::vector<MenuTarget>;
    struct Case {
        const char* name;
        Position where;
        bool menu, smart, ctrl, shift;
        std::vector<CreatureFacts> creatures;
        const std::vector<ThingFacts>* tile;
        RightPress::Kind kind;
        uint32_t id;
        // True in a single case: Ctrl held over the own creature with nothing else to list. The
        // menu it goes with has no targets.
        bool turn;
        // Each target pairs a creature mark with an id, so T{{true, 7}, {false, 3000}} is creature
        // 7 followed by thing 3000. Creatures come before items.
        T targets;
    };
    // Shift means loot before targets are counted: the square with a monster and two items, none
    // of them a corpse, still gives Loot with id 0. On the own creature over bare ground Shift has
    // another effect and makes it the only target, which gives Attack with its id 1.
    const Case cases[] = {
        {"monster attacked at once", Square, false, false, false, false, {monster}, &bare, RightPress::Attack, 7, false, {}},
        {"Ctrl lists the monster", Square, false, false, true, false, {monster}, &bare, RightPress::Menu, 0, false,
         T{{true, 7}}},
        {"one item used at once", Square, true, false, false, false, {}, &oneItem, RightPress::Use, 3000, false, {}},
        {"two items give a menu", Square, true, false, false, false, {}, &twoItems, RightPress::Menu, 0, false,
         T{{false, 3000}, {false, 3001}}},
        {"fishing spot gives way", Square, true, false, false, false, {}, &fishingFirst, RightPress::Use, 3000, false, {}},
        {"fishing spot alone", Square, true, false, false, false, {}, &fishingAlone, RightPress::Use, FishingSpot, false,
         {}},
        {"fishing spot alone with Ctrl", Square, true, false, true, false, {}, &fishingAlone, RightPress::Menu, 0, false,
         T{{false, FishingSpot}}},
        {"fishing spot alone with the smart cursor", Square, false, true, false, false, {}, &fishingAlone,
         RightPress::Menu, 0, false, T{{false, FishingSpot}}},
        {"plain press uses the square", Square, false, false, false, false, {}, &twoItems, RightPress::Use, 0, false, {}},
        {"plain press uses the slot", ContainerSlot3, true, false, false, false, {}, nullptr, RightPress::Use, 0, false,
         {}},
        {"Shift on a slot loots it", ContainerSlot3, true, false, false, true, {}, nullptr, RightPress::Loot, 0, false, {}},
        {"Shift on a corpse loots", Square, true, false, false, true, {monster}, &twoItems, RightPress::Loot, 0, false,
         {}},
        {"window places do nothing", Market, true, false, false, false, {}, nullptr, RightPress::Nothing, 0, false, {}},
        {"greeting", Square, true, false, false, false, {guide, monster}, &bare, RightPress::Greet, 9, false, {}},
        {"character menu", Square, false, false, false, false, {shopkeeper}, &bare, RightPress::CharacterMenu, 10, false,
         {}},
        {"Ctrl on the own creature turns it", Square, false, false, true, false, {self}, &bare, RightPress::Menu, 0, true,
         {}},
        {"the own creature without Ctrl", Square, true, false, false, false, {self}, &oneItem, RightPress::Use, 3000,
         false, {}},
        {"Shift lists the own creature", Square, true, false, false, true, {self}, &bare, RightPress::Attack, 1, false,
         {}},
        {"creature and item", Square, true, false, false, false, {monster}, &oneItem, RightPress::Menu, 0, false,
         T{{true, 7}, {false, 3000}}},
        {"nothing under the pointer", Nowhere, false, false, false, false, {}, nullptr, RightPress::Menu, 0, false, {}},
    };
    for (const Case& c : cases) {
        // The values are filled in by position, so their order must match the fields of the rule's
        // input; the four bools in the middle could be swapped without a compile error.
        RightPress press = DecideRightPress({c.where, c.menu, c.smart, c.ctrl, c.shift, c.creatures, c.tile});
        EXPECT_EQ(press.kind, c.kind) << c.name;
        EXPECT_EQ(press.id, c.id) << c.name;
        EXPECT_EQ(press.turnRight, c.turn) << c.name;
        // The list must also be empty for presses that act at once, so targets left over from the
        // search would fail here.
        EXPECT_EQ(press.targets, c.targets) << c.name;
    }
}

// Rows are built from the creatures first and the items after them. The extra rows for a player
// appear only when that player is the single creature and there is no fight, and those that no
// longer apply to a friend in the party are left out.
TEST(ClickRulesTest, MenuRows) {
    // After the name come the marks for the own creature and for a player, then two marks that are
    // both set for friendInParty. The monster has none of the four, so it never gets more than its
    // attack row.
    const MenuCreature stranger{50, "Ann", false, true, false, false};
    const MenuCreature friendInParty{51, "Bo", false, true, true, true};
    const MenuCreature self{1, "Me", true, true, false, false};
    const MenuCreature monster{7, "Rat", false, false, false, false};
    // The last value chooses the wording: true gives "Open chest", false gives "Use lever". The
    // fishing spot has its own text, "Start Fishing", and its name "water" is not shown.
    const MenuItem chest{3001, "chest", true};
    const MenuItem lever{3000, "lever", false};
    const MenuItem fishing{FishingSpot, "water", false};
    using R = std::vector<MenuRow>;
    struct Case {
        const char* name;
        std::vector<MenuCreature> creatures;
        std::vector<MenuItem> items;
        bool inFight;
        // A row holds its id, its label, an index into the creatures and an index into the items,
        // with -1 where an index does not apply. Creature rows are numbered from CreatureRowBase
        // by position, while an item row takes the item's type id.
        R rows;
    };
    // In the case of two creatures, Ann is row CreatureRowBase + 1 because she is second in the
    // list; her id 50 plays no part. That list ends in a separator although no item follows,
    // whereas a single creature without items has none.
    const Case cases[] = {
        {"a stranger",
         {stranger},
         {},
         false,
         R{{CreatureRowBase, "Attack Ann", 0, -1},
           {RowAddFriend, "Add as friend", 0, -1},
           {RowAddFoe, "Add as foe", 0, -1},
           {RowInviteParty, "Invite to party", 0, -1},
           {RowInviteTrade, "Invite to trade", 0, -1}}},
        {"a friend in the party", {friendInParty}, {}, false,
         R{{CreatureRowBase, "Attack Bo", 0, -1}, {RowInviteTrade, "Invite to trade", 0, -1}}},
        {"in a fight", {stranger}, {}, true, R{{CreatureRowBase, "Attack Ann", 0, -1}}},
        // Rows count the creatures, whatever their ids.
        {"two creatures",
         {monster, stranger},
         {},
         true,
         R{{CreatureRowBase, "Attack Rat", 0, -1}, {CreatureRowBase + 1, "Attack Ann", 1, -1}, {RowSeparator, "", -1, -1}}},
        {"the own creature", {self}, {}, false, R{{CreatureRowBase, "Change outfit", 0, -1}}},
        {"creature and item", {monster}, {lever}, false,
         R{{CreatureRowBase, "Attack Rat", 0, -1}, {RowSeparator, "", -1, -1}, {3000, "Use lever", -1, 0}}},
        // The separator only parts creatures from items.
        {"items", {}, {fishing, chest}, false, R{{FishingSpot, "Start Fishing", -1, 0}, {3001, "Open chest", -1, 1}}},
        {"one item", {}, {chest}, false, R{{3001, "Open chest", -1, 0}}},
        {"nothing", {}, {}, false, R{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMenuRows(c.creatures, c.items, c.inFight), c.rows) << c.name;
}

// The talk row depends on the last argument, the other two on the creature's flags, and the order
// is always talk, trade, market. Both indexes are -1 in each row, since these rows belong to one
// known character and not to a list.
TEST(ClickRulesTest, CharacterRows) {
    using R = std::vector<MenuRow>;
    EXPECT_EQ(BuildCharacterRows("Ida", CreatureNpc | CreatureTrades | CreatureMarket, true),
              (R{{RowTalk, "Talk with Ida", -1, -1}, {RowTrade, "Trade", -1, -1}, {RowMarket, "Market", -1, -1}}));
    EXPECT_EQ(BuildCharacterRows("Ida", CreatureNpc | CreatureTrades, false), (R{{RowTrade, "Trade", -1, -1}}));
    EXPECT_EQ(BuildCharacterRows("Ida", CreatureNpc | CreatureMarket, false), (R{{RowMarket, "Market", -1, -1}}));
}

// The sweep needs Shift and the right button together, and at least 100 ms since the last test.
// The limit is inclusive: 1100 - 1000 = 100 is due, 1099 - 1000 = 99 is not.
TEST(ClickRulesTest, LootSweepTestsASquareAtMostEvery100Ms) {
    struct Case {
        uint32_t now, last;
        bool shift, right, due;
    };
    // The last two rows let the 32-bit clock wrap past zero. From 0xFFFFFFF0 it is 16 ms to zero,
    // so at 50 only 66 ms have passed and at 90 it is 106. Unsigned subtraction gives these values
    // directly; comparing now with last + 100 in a wider type would not.
    const Case cases[] = {
        {1100, 1000, true, true, true},  {1099, 1000, true, true, false}, {5000, 1000, false, true, false},
        {5000, 1000, true, false, false}, {100, 0, true, true, true},   {50, 0xFFFFFFF0u, true, true, false},
        {90, 0xFFFFFFF0u, true, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLootSweepDue(c.now, c.last, c.shift, c.right), c.due) << c.now << " " << c.last;
}
