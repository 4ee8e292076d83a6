#include "FakeClock.h"
#include "WorldDrawing.h"

#include <cstdio>

namespace {

// Squares right of the player, on its row: view column 13 + n, drawn from x 4 + 32 (13 + n).
constexpr Position Next{101, 100, 7};
constexpr Position Beyond{102, 100, 7};
constexpr int NextX = 14 * 32 + 4;
constexpr int RowY = 7 * 32 + 4;

// Where Squares() says a square was framed: "@x, y".
std::string SquareAt(int x, int y) {
    std::string at = "@";
    at += std::to_string(x) + ", " + std::to_string(y);
    return at;
}

class TileHighlightsTest : public ::testing::Test, public WorldDrawing {
protected:
    TileHighlightsTest() {
        Floor(95, 95, 105, 105);
        map.SetMousePosition(NextX + 16, RowY + 16);
    }

    // The squares the highlights drew: "rrggbb@x, y" of a frame's fill (its corner one pixel up
    // and left of the fill) or of a marker's 32 by 32 fill.
    std::vector<std::string> Squares() {
        engine.Reset();
        map.DrawTileHighlights();
        std::vector<std::string> squares;
        for (const auto& call : engine.calls) {
            if (call.op != "FillRect")
                continue;
            int x = 0, y = 0, w = 0, h = 0;
            unsigned colour = 0;
            std::sscanf(call.args.c_str(), "%x, %d, %d, %d, %d", &colour, &x, &y, &w, &h);
            int inset = w == 30 && h == 30 ? 1 : w == 32 && h == 32 ? 0 : -1;
            if (inset < 0)
                continue;
            char name[16];
            std::snprintf(name, sizeof name, "%06x", colour & 0xffffff);
            squares.push_back(std::string(name).append(SquareAt(x - inset, y - inset)));
        }
        return squares;
    }

    FakeClock clock;
};

TEST_F(TileHighlightsTest, TheSquareUnderTheMouseAndTheWalkDestinationAreFramed) {
    struct Case {
        const char* what;
        bool hoverCursor;
        bool cameraMode;
        bool wall;
        std::vector<std::string> squares;
    };
    const std::string hover = "ffffff@" + std::to_string(NextX + 1) + ", " + std::to_string(RowY);
    const std::string destination = "1e461e@" + std::to_string(NextX + 32) + ", " + std::to_string(RowY);
    const Case cases[] = {
        {"both", true, false, false, {hover, destination}},
        {"option off", false, false, false, {destination}},
        {"a wall under the mouse", true, false, true, {destination}},
        {"camera mode", true, true, false, {}},
    };
    for (const Case& c : cases) {
        map.settings.hoverCursor = c.hoverCursor;
        map.camera.cameraMode = c.cameraMode;
        if (c.wall)
            Put(Next, Wall);
        map.SetWalkDestination(Beyond);
        EXPECT_EQ(Squares(), c.squares) << c.what;
    }
}

TEST_F(TileHighlightsTest, TheWalkDestinationGoesWhenReached) {
    map.settings.hoverCursor = false;
    // The same square on another floor is not reached.
    map.SetWalkDestination({Start.x, Start.y, Start.z - 1});
    Squares();
    EXPECT_EQ(map.walkDestination.x, Start.x);
    map.SetWalkDestination(Start);
    EXPECT_TRUE(Squares().empty());
    EXPECT_EQ(map.walkDestination.x, 0);
    EXPECT_EQ(map.walkDestination.y, 0);
}

TEST_F(TileHighlightsTest, SpellAreaFramesItsSquaresAndTheCreaturesInIt) {
    map.settings.hoverCursor = false;
    map.spellCursorActive = true;
    // The aimed square itself and the one right of it; a creature stands on the latter.
    map.spellArea[5 * 15 + 7] = 1;
    map.spellArea[5 * 15 + 8] = 1;
    AddCreature(2, Beyond);
    // Each frame moves by (-7 - dx, -5 - dy) pixels; the last cell comes first.
    const std::string right = SquareAt(NextX + 32 - 8, RowY - 5);
    const std::string aimed = SquareAt(NextX - 7, RowY - 5);
    EXPECT_EQ(Squares(), (std::vector<std::string>{"0000ff" + right, "0000ff" + aimed, "3dcdf8" + right}));
}

TEST_F(TileHighlightsTest, DropMarkerShowsWhereTheThingCannotGo) {
    map.hooks.canStartDrag = [](int, int) { return true; };
    const std::string at = SquareAt(NextX, RowY);
    EXPECT_EQ(Squares(), std::vector<std::string>{"64b4c8" + at});
    Put(Next, Wall);
    EXPECT_EQ(Squares(), std::vector<std::string>{"3c3cc8" + at});
    EXPECT_EQ(engine.Texts("FillRect").size(), 1u + 8u + 2u * 32u) << "fill, corners and a cross";
}

} // namespace
