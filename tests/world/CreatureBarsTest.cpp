/*
 * Draws the names, bars and icons over two creatures and compares the calls the engine recorded
 * with places worked out by hand. The player's own creature, c1, stands on (100, 100) and c2 two
 * squares to its right. Tests change the creature, the map's settings or its hooks and then draw;
 * Draw clears the recorded calls first, so a check sees one drawing only. Places are exact pixels,
 * which hold because the font has fixed widths.
 */
#include "DrawnText.h"
#include "FakeClock.h"
#include "FixedFont.h"
#include "WorldDrawing.h"

#include "gui/StatusBars.h"
#include "world/CreatureFlags.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint32_t OtherId = 2;
constexpr Position OtherSquare{102, 100, 7};
constexpr int OutlawIcon = 14311;
constexpr int PartyIcon = 14467;

// With the fixed font a two-letter name is 14 pixels wide. The other creature stands two
// squares right of the player (view column 15, row 7) on 32-pixel squares from (4, 4): its name's
// centre is 15 x 32 + 16 - 8 + 4 = 492, the name at (485, 200), its bars 15 pixels lower.
class CreatureBarsTest : public ::testing::Test, public WorldDrawing {
protected:
    CreatureBarsTest() {
        InstallFixedFont(window);
        other = AddCreature(OtherId, OtherSquare);
        Sprites({{unsigned(OutlawIcon), SolidImage(12, 12, 0xff0000ff)},
                 {unsigned(PartyIcon), SolidImage(12, 12, 0xff00ff00)}});
    }

    void Draw() {
        engine.Reset();
        map.DrawCreatureBars();
    }

    // Draws anew by itself, and the recorded calls stay for Filled to search afterwards.
    std::vector<DrawnText> Names() {
        Draw();
        return DrawnTextsWithoutOutline(engine);
    }

    // The text must match whole: colour, left, top, width and height. One pixel off counts as not
    // filled.
    bool Filled(const std::string& rect) {
        std::vector<std::string> fills = engine.Texts("FillRect");
        return std::find(fills.begin(), fills.end(), "FillRect(" + rect + ", 0, false)") != fills.end();
    }

    FakeClock clock;
    Creature* other = nullptr;
};

TEST_F(CreatureBarsTest, NameAndHealthBarTakeTheHealthColour) {
    struct Case {
        const char* what;
        int health;
        int scheme;
        int walkThrough;
        bool party;
        uint32_t flags;
        uint32_t colour;
        int fill;
    };
    // The fill starts at 492 - 14 = 478 and is 28 pixels wide when full. The width is cut down,
    // not rounded: 40 percent of 28 is 11.2, so 11. Staff colour wins over party, party over
    // health, and the allied colour needs both flag bits, 0x200000 and 0x400000.
    const Case cases[] = {
        {"full, classic scheme", 100, 0, 0, false, 0, 0xff46c8dc, 28},
        {"half, classic scheme", 50, 0, 0, false, 0, 0xff2364dc, 14},
        {"full, first scheme", 100, 1, 0, false, 0, 0xff00dcdc, 28},
        {"dying, first scheme", 0, 1, 0, false, 0, 0xff0050dc, 0},
        {"staff before party", 40, 0, 3, true, 0, 0xffffbe00, 11},
        {"party member", 40, 0, 0, true, 0, 0xff00c800, 11},
        {"allied flags", 100, 0, 0, false, 0x600000, 0xff00a000, 28},
        {"one allied flag only", 100, 0, 0, false, 0x200000, 0xff46c8dc, 28},
    };
    for (const Case& c : cases) {
        other->health = c.health;
        other->walkThroughLevel = c.walkThrough;
        other->SetCreatureFlags(c.flags);
        map.settings.statColors = c.scheme;
        map.hooks.isPartyMember = [&](const std::string& name) { return c.party && name == "c2"; };
        std::vector<DrawnText> names = Names();
        EXPECT_NE(std::find(names.begin(), names.end(), DrawnText{"c2", 485, 200}), names.end()) << c.what;
        EXPECT_TRUE(Filled(HexColor(c.colour) + ", 478, 216, " + std::to_string(c.fill) + ", 2")) << c.what;
    }
    // The colour follows the health itself, the bar's length the whole percent.
    other->health = 199;
    // 199 of 200 is 0.995. The colour uses that value, while the bar uses 99 percent: 27.72, cut
    // to 27. Rounding up to 100 percent would give 28.
    other->maxHealth = 200;
    other->walkThroughLevel = 0;
    other->SetCreatureFlags(0);
    map.settings.statColors = 0;
    // With no hook set nobody counts as a party member, so the health colour shows.
    map.hooks.isPartyMember = nullptr;
    // If the scheme gave both values one colour, the check below could not tell which was used.
    ASSERT_NE(StatusBarColor(0, 0.995f).Value(), StatusBarColor(0, 0.99f).Value());
    Names();
    EXPECT_TRUE(Filled(HexColor(StatusBarColor(0, 0.995f).Value()) + ", 478, 216, 27, 2"));
}

TEST_F(CreatureBarsTest, CameraFlagsHiddenCreaturesAndOtherFloorsDecideWhoIsNamed) {
    struct Case {
        const char* what;
        bool ownName, otherNames, cameraMode;
        uint32_t otherFlags;
        int otherFloor;
        std::vector<std::string> named;
    };
    // Camera mode hides both names even with both options on. The lists are compared in order, the
    // own creature first.
    const Case cases[] = {
        {"both", true, true, false, 0, 7, {"c1", "c2"}},
        {"own name off", false, true, false, 0, 7, {"c2"}},
        {"other names off", true, false, false, 0, 7, {"c1"}},
        {"camera mode", true, true, true, 0, 7, {}},
        {"hidden creature", true, true, false, CreatureFlag::Hidden, 7, {"c1"}},
        {"another floor", true, true, false, 0, 6, {"c1"}},
    };
    for (const Case& c : cases) {
        map.camera.showOwnName = c.ownName;
        map.camera.showOtherNames = c.otherNames;
        map.camera.cameraMode = c.cameraMode;
        other->SetCreatureFlags(c.otherFlags);
        // Every case sets the floor, flags and options again, so nothing is left from the case
        // before.
        other->SetPosition({OtherSquare.x, OtherSquare.y, c.otherFloor});
        std::vector<std::string> named;
        for (const DrawnText& text : Names())
            named.push_back(text.text);
        EXPECT_EQ(named, c.named) << c.what;
    }
}

TEST_F(CreatureBarsTest, NamesFollowElevationAndSquareSize) {
    struct Case {
        const char* what;
        int tile;
        int elevation;
        DrawnText name;
    };
    // On 64-pixel squares a quarter square is 16: 15 x 64 + 32 - 16 + 4 - 7, 7 x 64 - 16 + 4 - 20.
    // Wide enough to show the names over large squares: glyphs off the window are not sent.
    window.SetSize(1100, 600);
    const Case cases[] = {
        {"flat", 32, 0, {"c2", 485, 200}},
        {"two levels up", 32, 2, {"c2", 469, 184}},
        {"large squares", 64, 0, {"c2", 973, 416}},
        {"large squares, raised", 64, 1, {"c2", 957, 400}},
    };
    for (const Case& c : cases) {
        // Each level of elevation moves the name a quarter square left and up: two levels on
        // 32-pixel squares are 16 pixels, 485 to 469 and 200 to 184. On 64-pixel squares one level
        // is already 16.
        map.tileWidth = map.tileHeight = c.tile;
        other->elevationLevel = c.elevation;
        std::vector<DrawnText> names = Names();
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << c.what;
    }
}

TEST_F(CreatureBarsTest, OnlyTheOwnCreatureShowsTheManaBar) {
    // The mana comes from the map's player values, not from a creature. Half of 28 pixels is 14,
    // starting at 428 - 14 = 414.
    map.playerMana = 50;
    map.playerMaxMana = 100;
    // The own creature's bars: centre 13 x 32 + 16 - 8 + 4 = 428, health at y 216, mana at 220.
    const std::string ownMana = HexColor(0xffa50000) + ", 414, 220, 14, 2";
    Draw();
    EXPECT_FALSE(Filled(ownMana)) << "option off";
    map.settings.manaBar = true;
    Draw();
    EXPECT_TRUE(Filled(ownMana));
    // The count also shows that c2 gets no mana bar, which would add three more rectangles.
    EXPECT_EQ(engine.Texts("FillRect").size(), 3u * 3u)
        << "two health bars and one mana bar: each a black frame as one rectangle, the fill and its flicker";
    map.playerMaxMana = 0;
    Draw();
    EXPECT_TRUE(Filled(HexColor(0xffa50000) + ", 414, 220, 0, 2")) << "no maximum: empty, not a division by 0";
}

TEST_F(CreatureBarsTest, StatusIconsRunFromRightToLeft) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> party;
        std::vector<std::string> icons;
    };
    // Icons at y 200 + 15 + 5; the first of n at centre + 7 x (n + 1), each next 14 further left.
    // The own creature's centre is 428.
    const Case cases[] = {
        {"non-player character", "c2", {}, {"14311@506, 220"}},
        {"an outlaw has no non-player character icon", "Outlaw", {}, {}},
        {"non-player character in the party", "c2", {"c2"}, {"14311@513, 220", "14467@499, 220"}},
        {"the player's own creature in the party", "c2", {"c1", "c2"},
         {"14467@442, 220", "14311@513, 220", "14467@499, 220"}},
    };
    for (const Case& c : cases) {
        other->SetName(c.name);
        // Set in every case, so the missing icon in the second one comes from the name alone.
        other->SetCreatureFlags(CreatureFlag::Npc);
        map.hooks.isPartyMember = [&](const std::string& name) {
            return std::find(c.party.begin(), c.party.end(), name) != c.party.end();
        };
        Draw();
        EXPECT_EQ(SpritesOf(engine.calls), c.icons) << c.what;
    }
}

TEST_F(CreatureBarsTest, SquareProgressBarShowsOnItsSquare) {
    // With both names off no creature bars are drawn either, so the rectangles left are those of
    // the progress bar.
    map.camera.showOwnName = map.camera.showOtherNames = false;
    // Shown, 50 percent, then the square. The frame is 32 wide from 468 - 16 = 452; inside its
    // one-pixel border 30 are left, and half of them is 15.
    map.tileProgress = {1, 50, 101, 100, 7};
    Draw();
    // The square's centre: 14 x 32 + 16 + 4 = 468, 7 x 32 + 16 + 4 = 244.
    EXPECT_EQ(engine.Texts("FillRect"), (std::vector<std::string>{"FillRect(0xff000000, 452, 240, 32, 6, 0, false)",
                                                                 "FillRect(0xffc8c8c8, 453, 241, 15, 4, 0, false)"}));
    // A place in pixels for this square would not fit an int, so it must be passed over without
    // drawing anything.
    map.tileProgress.x = INT_MAX;
    Draw();
    EXPECT_TRUE(engine.Texts("FillRect").empty()) << "a square far off the window";
    // The same square and percentage as at first, so the leading 0 alone keeps the bar away.
    map.tileProgress = {0, 50, 101, 100, 7};
    Draw();
    EXPECT_TRUE(engine.Texts("FillRect").empty()) << "not shown";
}

} // namespace
