#include "EnteredGameScreen.h"
#include "stores/ClientStores.h"
#include "stores/MinimapStore.h"

#include <list>
#include <string>

namespace {

// Area (0, 0) of the start's floor as the server sends it: every cell walkable ground.
std::string WalkableArea() {
    std::string bytes{0, 0, 7, 0};
    for (int row = 0; row < 128; ++row)
        bytes += std::string{static_cast<char>(0x82), 127};
    return bytes;
}

} // namespace

class GameScreenMinimapTest : public EnteredGameScreen {};

// Squares beyond those the map holds are walked over where the minimap has explored them.
TEST_F(GameScreenMinimapTest, RoutesLeaveTheMapOverExploredGround) {
    GameScreen& screen = Enter();
    Map& map = *screen.map;
    for (int x = Start.x + 6; x <= Start.x + 9; ++x) {
        auto ground = std::make_unique<Thing>();
        ground->SetId(Ground);
        map.GetOrCreateTile({x, Start.y, Start.z})->AddThing(std::move(ground));
    }
    Position goal{Start.x + 20, Start.y, Start.z};
    std::list<int> path;
    EXPECT_FALSE(map.FindPath(Start, goal, 100, path));
    std::string area = WalkableArea();
    screen.GetStores().minimap.OnAreaReceived(reinterpret_cast<const uint8_t*>(area.data()), area.size(), true);
    path.clear();
    EXPECT_TRUE(map.FindPath(Start, goal, 100, path));
    EXPECT_EQ(path.size(), 20u);
}
