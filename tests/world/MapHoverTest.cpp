#include "FakeClock.h"
#include "WorldDrawing.h"

#include "world/Thing.h"

namespace {

constexpr uint16_t Chest = 1300;
constexpr Position ChestSquare{101, 100, 7};
// The middle of the chest's square: view column 14, row 7 on 32-pixel squares from (4, 4).
constexpr int ChestX = 14 * 32 + 4 + 16;
constexpr int ChestY = 7 * 32 + 4 + 16;

class MapHoverTest : public ::testing::Test, public WorldDrawing {
protected:
    MapHoverTest() {
        types.Add(Chest);
        Put(ChestSquare, Chest);
        chest = map.GetTile(ChestSquare)->GetItems().back().get();
        chest->detailFlags = DetailFlag::Lootable;
    }

    FakeClock clock;
    Thing* chest = nullptr;
};

TEST_F(MapHoverTest, MarkedThingUnderTheMouseBecomesTheHoveredItem) {
    map.SetMousePosition(ChestX, ChestY);
    EXPECT_EQ(map.hoveredItem.id, Chest);
    EXPECT_EQ(map.hoveredItem.square, ChestSquare);
    int32_t since = map.hoveredItem.since;
    clock.AdvanceMilliseconds(100);
    map.SetMousePosition(ChestX + 1, ChestY);
    EXPECT_EQ(map.hoveredItem.since, since) << "the same item keeps its pulse";
    map.SetMousePosition(ChestX + 32, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u) << "moved off it";
    map.SetMousePosition(ChestX, ChestY);
    chest->detailFlags = 0;
    map.SetMousePosition(ChestX, ChestY + 1);
    EXPECT_EQ(map.hoveredItem.id, 0u) << "no longer marked";
}

TEST_F(MapHoverTest, NothingIsHoveredWithoutMarkersOrInCameraMode) {
    map.camera.showMarkers = false;
    map.SetMousePosition(ChestX, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u);
    map.camera.showMarkers = true;
    map.camera.cameraMode = true;
    map.SetMousePosition(ChestX + 1, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u);
}

TEST_F(MapHoverTest, DrawingLooksAgainEveryThirtyMilliseconds) {
    map.SetMousePosition(ChestX, ChestY);
    map.DrawFloors();
    ASSERT_EQ(map.hoveredItem.id, Chest);
    // The chest loses its mark while the mouse rests on it.
    chest->detailFlags = 0;
    clock.AdvanceMilliseconds(29);
    map.DrawFloors();
    EXPECT_EQ(map.hoveredItem.id, Chest) << "29 ms after the last look";
    clock.AdvanceMilliseconds(1);
    map.DrawFloors();
    EXPECT_EQ(map.hoveredItem.id, 0u) << "30 ms after it";
}

} // namespace
