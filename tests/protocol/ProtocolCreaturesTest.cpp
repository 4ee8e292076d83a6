// Creature records, removals, steps, refused steps and attacks acting on the world's creatures.
#include "WorldBytes.h"
#include "WorldRig.h"
#include "engine/KWindow.h"
#include "gamescreen/StatusText.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace WorldBytes;

constexpr uint32_t OwnId = 0x10000001;
constexpr uint32_t RatId = 0x20000001;

// Every test starts with the own creature at (20, 20, 7) and a rat two squares east of it, both
// created through delivered records as a server would do it. Steps and removals then act on the
// map, and the tests compare the creature's own position with what the tiles hold, because both
// have to change together.
class ProtocolCreaturesTest : public testing::Test, protected WorldRig {
protected:
    void SetUp() override {
        // The camera where the own creature will stand, as a full map area leaves it.
        GetMap().ownCreatureId = OwnId;
        // The window is placed relative to the local player, so this has to be set before the
        // records arrive; otherwise the squares used below might have no tiles.
        GetMap().GetLocalPlayer().x = 20 - LocalPlayer::OriginColumn;
        GetMap().GetLocalPlayer().y = 20 - LocalPlayer::OriginRow;
        DeliverParts({CreatureMessage(20, 20, 7, {.id = OwnId, .name = "Aldric"}).bytes,
                      CreatureMessage(22, 20, 7, {.id = RatId}).bytes});
        // These pointers stay good while their creatures are on the map, since later records
        // update the same objects. After a removal a creature has to be looked up by id again.
        own = GetMap().GetCreature(OwnId);
        rat = GetMap().GetCreature(RatId);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(rat, nullptr);
    }
    // The message is its type 8, the creature's id and a direction byte. The direction is an int
    // so that a test can also send codes that are no direction.
    static Bytes Step(uint32_t id, int direction) {
        RecordBytes bytes;
        return bytes.U8(8).U32(id).U8(direction).bytes;
    }

    Creature* own = nullptr;
    Creature* rat = nullptr;
};

} // namespace

// Flag bits decide which optional fields a record carries, but the fields do not come in bit
// order. 0x20 brings level, owner and label; adding 0x40 puts the tier before the level and the
// reborn count between level and owner. Each case expects the defaults for what its flags leave
// out, so a field read from the wrong place shows up.
TEST_F(ProtocolCreaturesTest, OptionalFieldsFollowInTheRecordsOwnOrder) {
    struct Expected {
        int tier = 0, level = 1, reborn = 0, walkThrough = 0;
        std::string owner{}, label{};
        bool glow = false;
        int glowSize = 4;
    };
    struct Case {
        const char* name;
        // 0x240020 is 0x20 with two further bits, each of which adds one more string. All three
        // strings go to the same label, and the last one stays.
        uint32_t flags;
        RecordBytes optional;
        Expected expected;
    } cases[] = {
        {"player with owner", 0x60, RecordBytes().U8(3).U16(42).U16(2).String("Guild").String("Lead"),
         {.tier = 3, .level = 42, .reborn = 2, .owner = "Guild", .label = "Lead"}},
        {"owner only", 0x20, RecordBytes().U16(9).String("Tamer").String("pet"),
         {.level = 9, .owner = "Tamer", .label = "pet"}},
        {"walk-through level", 0x01, RecordBytes().U8(3), {.walkThrough = 3}},
        {"glow", 0x1000, RecordBytes().U8(6).U8(255).U8(10).U8(20).U8(30), {.glow = true, .glowSize = 6}},
        {"the last label wins", 0x240020,
         RecordBytes().U16(5).String("o").String("first").String("second").String("third"),
         {.level = 5, .owner = "o", .label = "third"}},
    };
    uint32_t id = 0x30000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is raised before use, so the cases get 0x30000001 onwards, each for a new
        // creature that no earlier case has touched.
        RecordBytes message = CreatureMessage(25, 25, 7, {.flags = c.flags, .id = ++id});
        message.bytes.insert(message.bytes.end(), c.optional.bytes.begin(), c.optional.bytes.end());
        DeliverParts({message.bytes});
        Creature* creature = GetMap().GetCreature(id);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->GetCreatureFlags(), c.flags);
        EXPECT_EQ(creature->GetTier(), c.expected.tier);
        EXPECT_EQ(creature->level, c.expected.level);
        EXPECT_EQ(creature->rebornCount, c.expected.reborn);
        EXPECT_EQ(creature->walkThroughLevel, c.expected.walkThrough);
        EXPECT_EQ(creature->ownerText, c.expected.owner);
        EXPECT_EQ(creature->labelText, c.expected.label);
        EXPECT_EQ(creature->glowOn, c.expected.glow);
        EXPECT_EQ(creature->glowSize, c.expected.glowSize);
    }
    // The glow case is the fourth in the table, hence the 4 at the end of the id.
    Creature* glowing = GetMap().GetCreature(0x30000004);
    EXPECT_EQ(glowing->glowColour.Value(), Color(30, 20, 10, 255).Value()) << "sent as alpha, blue, green, red";
}

TEST_F(ProtocolCreaturesTest, ANewCreatureTakesNothingFromOneRemovedBefore) {
    // A creature with every optional field goes; the next new one names none of them.
    RecordBytes full = CreatureMessage(23, 20, 7, {.flags = 0x241061, .id = 0x30000001, .name = "Guard"});
    // The fields for flags 0x241061 in record order: tier, level, reborn count, owner and label,
    // then the walk-through level, the glow size with its four colour bytes, and last the two
    // further labels.
    full.U8(3).U16(42).U16(2).String("Guild").String("Lead").U8(3).U8(6).U8(255).U8(10).U8(20).U8(30);
    full.String("label").String("second");
    RecordBytes removal;
    removal.U8(7).U32(0x30000001);
    // All three parts go out in one delivery, so the new creature is made right after the other
    // one was removed, when leftovers would be most likely to show.
    DeliverParts({full.bytes, removal.bytes, CreatureMessage(24, 20, 7, {.id = 0x30000002, .name = "Bat"}).bytes});
    Creature* bat = GetMap().GetCreature(0x30000002);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(GetMap().GetCreature(0x30000001), nullptr);
    EXPECT_EQ(bat->GetName(), "Bat");
    EXPECT_EQ(bat->GetTier(), 0);
    EXPECT_EQ(bat->level, 1);
    EXPECT_EQ(bat->rebornCount, 0);
    EXPECT_EQ(bat->ownerText, "");
    EXPECT_EQ(bat->labelText, "");
    EXPECT_EQ(bat->walkThroughLevel, 0);
    EXPECT_FALSE(bat->glowOn);
    EXPECT_EQ(bat->glowSize, 4);
    EXPECT_EQ(bat->GetPosition(), (Position{24, 20, 7}));
    // Removal has to clear the tile as well as the lookup by id.
    EXPECT_FALSE(GetMap().GetTile({23, 20, 7})->HasCreatures());
    EXPECT_TRUE(GetMap().GetTile({24, 20, 7})->HasCreature(bat));
}

TEST_F(ProtocolCreaturesTest, AKnownCreatureIsUpdatedInPlaceAndMoved) {
    // Set by hand, so that the record without the glow bit has something to turn off.
    rat->glowOn = true;
    DeliverParts({CreatureMessage(23, 21, 7, {.id = RatId, .name = "Big Rat", .health = 5, .direction = 4}).bytes});
    // Other code may hold a pointer to the creature, so an update must not replace the object.
    EXPECT_EQ(GetMap().GetCreature(RatId), rat) << "the same object";
    EXPECT_EQ(rat->GetName(), "Big Rat");
    EXPECT_EQ(rat->health, 5);
    EXPECT_EQ(rat->GetDirection(), 4);
    EXPECT_FALSE(rat->glowOn) << "no glow bit turns the glow off";
    EXPECT_EQ(rat->GetPosition(), (Position{23, 21, 7}));
    // The move has to take the creature off its old tile; otherwise it would stand on two squares
    // at once.
    EXPECT_FALSE(GetMap().GetTile({22, 20, 7})->HasCreature(rat));
    EXPECT_TRUE(GetMap().GetTile({23, 21, 7})->HasCreature(rat));
}

// A name is drawn over its creature and in the battle list every frame: its first bytes are kept,
// and the record's fields after it are read in step.
TEST_F(ProtocolCreaturesTest, ANameKeepsItsFirstBytes) {
    DeliverParts({CreatureMessage(23, 21, 7, {.id = RatId, .name = std::string(60000, 'n'), .health = 5}).bytes});
    EXPECT_EQ(rat->GetName(), std::string(Creature::MaxNameLength, 'n'));
    // Health comes after the name in the record. Reading 5 here shows that all 60000 name bytes
    // were consumed, though only the first were kept.
    EXPECT_EQ(rat->health, 5);
}

// The record names square (30, 30), but for the own creature only the other values are taken. Its
// position changes through steps, not through such a record.
TEST_F(ProtocolCreaturesTest, TheOwnCreatureTakesItsValuesButStaysWhereItIs) {
    DeliverParts({CreatureMessage(30, 30, 7, {.id = OwnId, .name = "Aldric", .health = 7}).bytes});
    EXPECT_EQ(GetMap().GetCreature(OwnId), own);
    EXPECT_EQ(own->health, 7);
    EXPECT_EQ(own->GetPosition(), (Position{20, 20, 7}));
}

TEST_F(ProtocolCreaturesTest, ACreatureInAnAreaOffTheWindowTakesTheSquareNotTheNextBytes) {
    // The square lies off the map window, so it has no tile; the record still carries no
    // position and must not be read as if it did.
    RecordBytes square;
    CreatureRecord(square.U16(CreatureWord), {.id = 0x20000009, .name = "Far Wolf"});
    RecordBytes area = AreaHeader(1, 1, 900, 900, 7);
    Squares(area, 8, {{0, square}});
    DeliverParts({area.bytes});
    Creature* wolf = GetMap().GetCreature(0x20000009);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetName(), "Far Wolf");
    // The position comes from the area's own corner, as the area is a single square at (900, 900).
    EXPECT_EQ(wolf->GetPosition(), (Position{900, 900, 7}));
}

TEST_F(ProtocolCreaturesTest, StepsOfOtherCreaturesAndOfTheOwnOne) {
    DeliverParts({Step(RatId, DirectionSouth)});
    EXPECT_EQ(rat->GetPosition(), (Position{22, 21, 7}));
    EXPECT_EQ(rat->GetDirection(), DirectionSouth);
    EXPECT_TRUE(GetMap().GetTile({22, 21, 7})->HasCreature(rat));

    // The own creature is in a step east of its own; the server's step south comes first.
    own->SetDirection(DirectionEast);
    own->StartWalk();
    DeliverParts({Step(OwnId, DirectionSouth)});
    // Both steps count in the position, from (20, 20) one east and one south, while the facing and
    // the walk under way stay those of the step east.
    EXPECT_EQ(own->GetPosition(), (Position{21, 21, 7}));
    EXPECT_EQ(own->GetDirection(), DirectionEast);
    EXPECT_FALSE(own->IsIdle());

    // Unknown creatures and codes that are no direction change nothing.
    Position before = rat->GetPosition();
    // An id that no creature has, and then 0 and 9 as direction codes for a creature that exists.
    DeliverParts({Step(0x2000FFFF, DirectionSouth), Step(RatId, 0), Step(RatId, 9)});
    EXPECT_EQ(rat->GetPosition(), before);
}

TEST_F(ProtocolCreaturesTest, StepsFasterThanTheWalkAreTakenWhereTheProxyFallsOffTheWindow) {
    // The window's east column: a step east from it has its proxy's square off the window, so
    // that step has no proxy; the server's next steps come before any frame ends it.
    // The own creature stands on window column 26 of 64.
    const int eastColumn = 20 + Map::WindowSize - 1 - 2 * LocalPlayer::OriginColumn;
    // These two checks make sure the cases really start at the edge: the last column can have a
    // tile and the next one cannot.
    ASSERT_NE(GetMap().GetOrCreateTile({eastColumn, 20, 7}), nullptr);
    ASSERT_EQ(GetMap().GetOrCreateTile({eastColumn + 1, 20, 7}), nullptr);
    struct Case {
        const char* name;
        int startX;
        std::vector<int> steps;
        int endX;
    } cases[] = {
        {"east twice from the east column", eastColumn, {DirectionEast, DirectionEast}, eastColumn + 2},
        {"off the window and back", eastColumn, {DirectionEast, DirectionWest}, eastColumn},
        {"onto the east column and on", eastColumn - 1, {DirectionEast, DirectionEast, DirectionEast}, eastColumn + 2},
        {"off the window, then south", eastColumn, {DirectionEast, DirectionSouth}, eastColumn + 1},
    };
    uint32_t id = 0x20000100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliverParts({CreatureMessage(c.startX, 20, 7, {.id = ++id}).bytes});
        Creature* walker = GetMap().GetCreature(id);
        ASSERT_NE(walker, nullptr);
        int y = 20;
        for (int direction : c.steps) {
            // No frame is run between the deliveries, so each step after the first arrives while
            // the one before it is unfinished.
            DeliverParts({Step(id, direction)});
            y += direction == DirectionSouth ? 1 : 0;
        }
        const Position end{c.endX, y, 7};
        EXPECT_EQ(walker->GetPosition(), end);
        EXPECT_EQ(walker->GetDirection(), c.steps.back());
        // Goes over the squares the walker may have touched, from one west of its start up to the
        // edge. Only the tile of its final square may hold it, and when that square is off the
        // window no tile may.
        for (int x = c.startX - 1; x <= eastColumn; ++x) {
            for (int row = 20; row <= y; ++row) {
                const Position square{x, row, 7};
                if (Tile* tile = GetMap().GetTile(square))
                    EXPECT_EQ(tile->HasCreature(walker), square == end) << x << "," << row;
            }
        }
    }
}

TEST_F(ProtocolCreaturesTest, AStepWhoseProxyStillStandsIsNotOver) {
    // The own creature's step has reached its square and ended, but no frame has taken its
    // proxy away yet: a record keeps its facing, and the server's next step starts afresh.
    own->SetDirection(DirectionEast);
    // Fast enough for the single walk update below to carry the step all the way to its square.
    own->SetSpeed(100 * Creature::SpeedPerSquare);
    own->StartWalk();
    GetMap().settings.timerMovement = false;
    GetMap().UpdateWalks(1);
    // Ends the walk so that no further step begins, while the proxy of the finished step is still
    // in place.
    own->StopWalk();
    // These conditions are the state under test: idle, progress complete and the proxy still
    // there. If any of them fails, the rest would prove nothing.
    ASSERT_TRUE(own->IsIdle());
    ASSERT_EQ(own->GetWalkProgress(), 1.0f);
    ASSERT_NE(own->GetStepProxy(), nullptr);
    // The reference turns null when the proxy is destroyed, which lets the check further down see
    // that the old one is gone and not reused.
    const ThingRef lastProxy(own->GetStepProxy());
    // The record asks for north, but while the proxy stands the facing of the step is kept.
    DeliverParts({CreatureMessage(21, 20, 7, {.id = OwnId, .name = "Aldric", .direction = DirectionNorth}).bytes});
    EXPECT_EQ(own->GetDirection(), DirectionEast);

    DeliverParts({Step(OwnId, DirectionSouth)});
    EXPECT_EQ(own->GetPosition(), (Position{21, 21, 7}));
    // Unlike a step that comes during a walk, this one turns the creature, because the earlier
    // walk had already ended.
    EXPECT_EQ(own->GetDirection(), DirectionSouth);
    EXPECT_TRUE(own->IsIdle());
    EXPECT_EQ(own->GetWalkProgress(), 0.0f);
    EXPECT_EQ(lastProxy.Get(), nullptr);
    ASSERT_NE(own->GetStepProxy(), nullptr);
    EXPECT_EQ(own->GetStepProxy()->GetPosition(), (Position{21, 21, 7}));
    // The square the creature stepped from must not keep it.
    EXPECT_FALSE(GetMap().GetTile({21, 20, 7})->HasCreatures());
}

TEST_F(ProtocolCreaturesTest, RemovalSparesTheOwnCreature) {
    RecordBytes removals;
    // One delivery removes the rat, names the own creature, which must stay, and names an id that
    // no creature has, which must do no harm.
    removals.U8(7).U32(RatId).U8(7).U32(OwnId).U8(7).U32(12345);
    DeliverParts({removals.bytes});
    EXPECT_EQ(GetMap().GetCreature(RatId), nullptr);
    EXPECT_FALSE(GetMap().GetTile({22, 20, 7})->HasCreatures());
    EXPECT_EQ(GetMap().GetCreature(OwnId), own);
}

// The own creature starts walking north before the server has answered. The refusal brings a text
// for the status line, and the creature must be back on its square and no longer walking.
TEST_F(ProtocolCreaturesTest, ARefusedStepSaysWhyAndGoesBack) {
    own->SetDirection(DirectionNorth);
    own->StartWalk();
    RecordBytes refused;
    refused.U8(10).String("Sorry, not possible.").U8(0);
    DeliverParts({refused.bytes});
    EXPECT_EQ(StatusText::Instance()->status.lines, std::vector<std::string>{"Sorry, not possible."});
    EXPECT_EQ(own->GetPosition(), (Position{20, 20, 7}));
    EXPECT_TRUE(own->IsIdle());
}

TEST_F(ProtocolCreaturesTest, AnAttackStartsTheAttackersActionOnTheGameScreen) {
    // The rat's look has an action animation; the own creature's has none.
    Outfit acting = rat->GetOutfit();
    // The outfit is copied, changed and set again, so the rat keeps the rest of its look.
    acting.look = 13114;
    rat->SetOutfit(acting);
    RecordBytes attacks;
    // The last id belongs to no creature, so handling it must change nothing.
    attacks.U8(96).U32(RatId).U8(96).U32(OwnId).U8(96).U32(999);
    // The largest possible time can never be at or below the current one, so the later comparison
    // passes only if the attack has really stored a start time.
    constexpr uint64_t NotStarted = std::numeric_limits<uint64_t>::max();
    rat->actionStart = NotStarted;
    own->actionStart = NotStarted;
    DeliverParts({attacks.bytes});
    EXPECT_EQ(rat->actionStart, NotStarted) << "posted, not run yet";
    // The attack only posts its work for the game screen. The start time changes when that work is
    // run here, not during the delivery.
    RunPosted();
    EXPECT_LE(rat->actionStart, KWindow::GetTimeMs());
    EXPECT_EQ(own->actionStart, NotStarted);
}
