// Map areas filling the world around the player: the floors and squares they carry, skip
// markers, the full area that moves the camera, and areas that end early.
#include "WorldBytes.h"
#include "WorldRig.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace WorldBytes;

constexpr uint32_t OwnId = 0x10000001;
constexpr int FullSquares = 30 * 18;

RecordBytes EnterWorld(uint32_t ownId) {
    RecordBytes bytes;
    return bytes.U8(3).U32(ownId).U32(0).U8(0).U32(0).U32(3);
}

// A square holding one item.
RecordBytes ItemSquare(int id) {
    RecordBytes bytes;
    return Item(bytes, id);
}

// A full area at (x, y) on floor 7 with the own creature where it stands, on grass.
RecordBytes FullArea(int x, int y) {
    RecordBytes own;
    CreatureRecord(own.U16(CreatureWord), {.id = OwnId, .name = "Aldric"});
    Item(own, 3100);
    RecordBytes area = AreaHeader(30, 18, x, y, 7);
    return Squares(area, FullSquares * 8, {{14 * 18 + 8, own}, {0, ItemSquare(3101)}});
}

class ProtocolMapAreaTest : public testing::Test, protected WorldRig {};

// A screen point well inside a square of the player's floor; (-1, -1) when none shows it.
std::pair<int, int> PointOn(Map& map, const KWindow& window, Position square) {
    constexpr int Step = 4;
    constexpr int Inside = 12;
    for (int y = 0; y < window.GetHeight(); y += Step)
        for (int x = 0; x < window.GetWidth(); x += Step)
            if (map.ScreenToPosition(x, y, true) == square && map.ScreenToPosition(x + Inside, y + Inside, true) == square)
                return {x + Inside, y + Inside};
    return {-1, -1};
}

} // namespace

TEST(ProtocolMapAreaFloorsTest, TheFloorsSentFollowThePlayersFloor) {
    struct Case {
        int z;
        std::vector<int> floors;
    } cases[] = {
        {7, {7, 6, 5, 4, 3, 2, 1, 0}},
        {0, {7, 6, 5, 4, 3, 2, 1, 0}},
        {9, {7, 8, 9, 10, 11}},
        {14, {12, 13, 14, 15}},
        {16, {14, 15}},
        {200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        WorldRig rig;
        RecordBytes area = AreaHeader(1, 1, 5, 5, c.z);
        std::map<int, RecordBytes> squares;
        for (int k = 0; k < static_cast<int>(c.floors.size()); ++k)
            squares[k] = ItemSquare(2000 + k);
        Squares(area, static_cast<int>(c.floors.size()), squares);
        rig.Deliver({Join({area.bytes, Probe(1, 11)})});
        EXPECT_EQ(rig.protocol.GetLatency(), 11);
        for (int floor = 0; floor < Map::FloorCount; ++floor) {
            auto sent = std::find(c.floors.begin(), c.floors.end(), floor);
            std::vector<uint32_t> expected;
            if (sent != c.floors.end())
                expected = {static_cast<uint32_t>(2000 + (sent - c.floors.begin()))};
            EXPECT_EQ(rig.ItemsAt({5, 5, floor}), expected) << "floor " << floor;
        }
    }
}

TEST_F(ProtocolMapAreaTest, SkipMarkersLeaveSquaresAndTheWordsFillThem) {
    // One column of six squares on floor 7 (then floors 6 to 0); rows 0 to 3 and floor 6 hold an
    // item that must stay.
    for (int row = 0; row < 4; ++row)
        GetMap().GetOrCreateTile({5, row, 7})->AddThing(std::make_unique<Thing>());
    GetMap().GetOrCreateTile({5, 0, 6})->AddThing(std::make_unique<Thing>());
    RecordBytes area = AreaHeader(1, 6, 5, 0, 7);
    area.U16(SkipMarker + 3);
    Item(area, 100).U16(FlagsWord).U8(5).U16(SkipMarker);
    Item(area, 101).U16(SkipMarker + 42);
    DeliverParts({area.bytes});
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(ItemsAt({5, row, 7}), std::vector<uint32_t>{0}) << "row " << row;
    EXPECT_EQ(ItemsAt({5, 4, 7}), std::vector<uint32_t>{100});
    EXPECT_EQ(GetMap().GetTile({5, 4, 7})->GetFlags(), 5u);
    EXPECT_EQ(ItemsAt({5, 5, 7}), std::vector<uint32_t>{101});
    EXPECT_EQ(ItemsAt({5, 0, 6}), std::vector<uint32_t>{0});
}

TEST_F(ProtocolMapAreaTest, AFullAreaPlacesTheOwnCreatureAndTheCamera) {
    DeliverParts({EnterWorld(OwnId).bytes, FullArea(100, 200).bytes});
    Creature* own = GetMap().GetLocalPlayer().FindCreature();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetPosition(), (Position{114, 208, 7}));
    EXPECT_EQ(own->GetName(), "Aldric");
    EXPECT_EQ(GetMap().GetLocalPlayer().GetOriginX(), 101);
    EXPECT_EQ(GetMap().GetLocalPlayer().GetOriginY(), 201);
    EXPECT_TRUE(GetMap().GetTile({114, 208, 7})->HasCreature(own));
    EXPECT_EQ(ItemsAt({114, 208, 7}), std::vector<uint32_t>{3100});
    EXPECT_EQ(ItemsAt({100, 200, 7}), std::vector<uint32_t>{3101});

    // The next full area replaces every tile and moves the own creature with the camera.
    DeliverParts({FullArea(110, 190).bytes});
    EXPECT_EQ(own, GetMap().GetLocalPlayer().FindCreature());
    EXPECT_EQ(own->GetPosition(), (Position{124, 198, 7}));
    EXPECT_EQ(GetMap().GetLocalPlayer().GetOriginX(), 111);
    EXPECT_EQ(ItemsAt({110, 190, 7}), std::vector<uint32_t>{3101});
    EXPECT_TRUE(ItemsAt({114, 208, 7}).empty()) << "the old tiles are gone";
}

TEST_F(ProtocolMapAreaTest, AFullAreaDuringAStepTakesItBackAndStartsItAgain) {
    DeliverParts({EnterWorld(OwnId).bytes, FullArea(100, 200).bytes});
    Creature* own = GetMap().GetLocalPlayer().FindCreature();
    ASSERT_NE(own, nullptr);
    own->SetDirection(DirectionEast);
    own->StartWalk();
    ASSERT_FALSE(own->IsIdle());
    DeliverParts({FullArea(101, 200).bytes});
    EXPECT_EQ(own->GetPosition(), (Position{116, 208, 7})) << "one step past (x + 14, y + 8)";
    EXPECT_FALSE(own->IsIdle());
    EXPECT_EQ(own->GetDirection(), DirectionEast);
    EXPECT_TRUE(GetMap().GetTile({116, 208, 7})->HasCreature(own));
}

TEST_F(ProtocolMapAreaTest, AnAreaThatEndsEarlyFillsWhatItHolds) {
    Bytes area = FullArea(100, 200).bytes;
    // Cut inside the own creature's record: the square before it is filled, the rest stay empty.
    area.resize(40);
    Deliver({area});
    Deliver({Probe(2, 22)});
    EXPECT_EQ(protocol.GetLatency(), 22);
    EXPECT_EQ(State(), ConnectionState::Connected);
    EXPECT_EQ(ItemsAt({100, 200, 7}), std::vector<uint32_t>{3101});
    EXPECT_TRUE(ItemsAt({114, 208, 7}).empty());
}

// The last square of an area with no skip marker after it: a word read whole up to the message's
// end is acted on, a word cut short by the end is not.
TEST(ProtocolMapAreaEndTest, AWordReadWholeAtTheEndIsActedOnAndACutOneIsNot) {
    struct Case {
        const char* name;
        RecordBytes last;
        std::vector<uint32_t> items;
        uint32_t flags;
    } cases[] = {
        {"an item and its one-byte details", ItemSquare(3101), {3101}, 0},
        {"an item word with no details left", RecordBytes().U16(3101), {3101}, 0},
        {"the flags word and its byte", ItemSquare(3101).U16(FlagsWord).U8(5), {3101}, 5},
        {"a word cut after its first byte", ItemSquare(3101).U8(30), {3101}, 0},
        {"the flags word cut after its first byte", ItemSquare(3101).U8(FlagsWord), {3101}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        // A 1 by 1 area on floor 7 sends eight squares: the first seven skipped, the last ends it.
        RecordBytes area = AreaHeader(1, 1, 5, 5, 7);
        area.U16(SkipMarker + 6).Append(c.last);
        rig.Deliver({area.bytes});
        rig.Deliver({Probe(1, 11)});
        EXPECT_EQ(rig.protocol.GetLatency(), 11);
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
        EXPECT_EQ(rig.ItemsAt({5, 5, 0}), c.items);
        const Tile* tile = rig.GetMap().GetTile({5, 5, 0});
        EXPECT_TRUE(tile && tile->GetFlags() == c.flags);
    }
}

TEST_F(ProtocolMapAreaTest, SquaresOffTheMapWindowAreReadAndDropped) {
    RecordBytes far;
    CreatureRecord(far.U16(CreatureWord), {.id = 77});
    Item(far, 3100);
    RecordBytes area = AreaHeader(2, 1, 60000, 60000, 7);
    Squares(area, 16, {{0, far}, {1, ItemSquare(3101)}});
    DeliverParts({area.bytes});
    EXPECT_EQ(GetMap().GetTile({60000, 60000, 7}), nullptr);
    ASSERT_NE(GetMap().GetCreature(77), nullptr) << "known, though on no tile";
    EXPECT_EQ(GetMap().GetCreature(77)->GetPosition(), (Position{60000, 60000, 7}));
}

// A square the server fills anew hides the map's tooltip while it shows one of the square's
// things, whichever message refills it; a refill of another square leaves it.
TEST_F(ProtocolMapAreaTest, ARefilledSquareHidesTheTooltipOfItsThings) {
    constexpr uint32_t OwnerDetail = 0x02;
    constexpr Position Square{116, 208, 7};
    auto tileContent = [](Position at) {
        RecordBytes tile;
        tile.U8(44).U16(at.x).U16(at.y).U8(at.z).U8(0);
        return Item(tile, 3101).U16(0xFFFF);
    };
    auto area = [](Position at, bool mode) {
        RecordBytes bytes = AreaHeader(1, 1, at.x, at.y, at.z, mode);
        return Squares(bytes, 8, {{0, ItemSquare(3101)}});
    };
    struct Case {
        const char* name;
        RecordBytes refill;
        RecordBytes elsewhere;
    } cases[] = {
        {"map area", area(Square, false), area({117, 208, 7}, false)},
        {"map area after a move", area(Square, true), area({117, 208, 7}, true)},
        {"tile content", tileContent(Square), tileContent({117, 208, 7})},
    };
    DeliverParts({EnterWorld(OwnId).bytes, FullArea(100, 200).bytes});
    KWindow& window = *Main::GetInstance()->GetWindow();
    KGUI& gui = *window.GetGUI();
    auto [x, y] = PointOn(GetMap(), window, Square);
    ASSERT_GE(x, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An item with an owner shows its tooltip while the mouse is on it.
        RecordBytes owned;
        owned.U8(44).U16(Square.x).U16(Square.y).U8(Square.z).U8(0).U16(3102).Varint(OwnerDetail).String("Rin");
        DeliverParts({owned.U16(0xFFFF).bytes});
        GetMap().SetMousePosition(x, y);
        GetMap().UpdateHover();
        ASSERT_TRUE(gui.shownTooltip);
        DeliverParts({c.elsewhere.bytes});
        EXPECT_TRUE(gui.shownTooltip) << "another square";
        DeliverParts({c.refill.bytes});
        EXPECT_FALSE(gui.shownTooltip);
        EXPECT_EQ(ItemsAt(Square), std::vector<uint32_t>{3101});
    }
}
