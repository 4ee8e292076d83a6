/*
 * Checks what the map draws over the view: the countdown banner, the spell-cursor frame, the
 * health and mana bars and the hint for beginners. Each test sets fields of the map, clears the
 * engine's recorded calls, runs one drawing method and compares the calls with exact pixel
 * positions. Those positions rest on the fixed font and on the picture sizes set up in the
 * fixture, so changing either shifts the expected numbers.
 */
#include "DrawnText.h"
#include "FakeClock.h"
#include "FixedFont.h"
#include "WorldDrawing.h"

#include "engine/UnixTime.h"

#include <algorithm>

namespace {

constexpr int ClockSprite = 12438;
constexpr int FirstKindSprite = 1104;
// Each style's health background and fill, then the mana pair.
constexpr int FirstStyleBars = 13712;
constexpr int SecondStyleBars = 13748;

class ScreenOverlaysTest : public ::testing::Test, public WorldDrawing {
protected:
    // The bar pictures are 166 by 640, backgrounds black and fills white, and the expected bar
    // widths follow from that shape. Names are off so that their text does not mix with the
    // overlay's; the beginner test turns other names on again.
    ScreenOverlaysTest() {
        InstallFixedFont(window);
        std::map<unsigned, Image> pictures{{unsigned(FirstKindSprite), SolidImage(16, 16, 0xff0000ff)},
                                           {unsigned(ClockSprite), SolidImage(16, 16, 0xffffffff)}};
        for (int style : {FirstStyleBars, SecondStyleBars})
            for (int i = 0; i < 4; ++i)
                pictures[unsigned(style + i)] = SolidImage(166, 640, i % 2 ? 0xffffffff : 0xff000000);
        Sprites(pictures);
        map.camera.showOwnName = map.camera.showOtherNames = false;
    }

    // Sprites are listed before texts whatever order they were drawn in, so the expected lists say
    // nothing about which lies on top.
    std::vector<std::string> Banner() {
        engine.Reset();
        map.DrawCountdownBanner();
        std::vector<std::string> drawn = SpritesOf(engine.calls);
        for (const DrawnText& text : DrawnTextsWithoutOutline(engine))
            drawn.push_back(text.text + "@" + std::to_string(text.x) + ", " + std::to_string(text.y));
        return drawn;
    }

    FakeClock clock;
};

TEST_F(ScreenOverlaysTest, CountdownShowsTheTimeLeftAndTheNumberCentredAtTheTop) {
    struct Case {
        const char* what;
        bool active;
        int kind;
        int64_t startedAgo;
        std::vector<std::string> drawn;
    };
    // 65 seconds from the start; the fixed font's 7-pixel glyphs make the time 56 wide, counted
    // as 40, and the one-digit number 7, counted as 0: x = 4 + 432 - (40 + 58) / 2 = 387.
    const Case cases[] = {
        {"a minute left", true, 0, 5000, {"12438@387, 12", "1104@475, 12", "1'00\"000@403, 12", "7@493, 12"}},
        {"run out shows zero", true, 0, 70000, {"12438@387, 12", "1104@475, 12", "0'00\"000@403, 12", "7@493, 12"}},
        {"an unknown kind has no sprite", true, 9, 5000, {"12438@387, 12", "1'00\"000@403, 12", "7@493, 12"}},
        {"inactive", false, 0, 5000, {}},
    };
    for (const Case& c : cases) {
        // The fields are active, the number shown, the length in seconds, the kind and the start
        // in milliseconds. Started 5000 ms ago, 65 seconds leave 60, shown as 1'00"000. The text
        // goes down to the millisecond, so time must stand still between this line and the
        // drawing.
        map.countdown = {c.active, 7, 65, c.kind, UnixTimeMillis() - c.startedAgo};
        EXPECT_EQ(Banner(), c.drawn) << c.what;
    }
}

TEST_F(ScreenOverlaysTest, SpellCursorFrameIsTwoRedFramesAroundTheVisibleView) {
    map.settings.screenSize = 0;
    engine.Reset();
    map.DrawSpellCursorFrame();
    EXPECT_TRUE(engine.Texts("FillRect").empty()) << "not in spell-cursor mode";
    map.spellCursorActive = true;
    engine.Reset();
    map.DrawSpellCursorFrame();
    // 19 of 27 columns: the view starts 4 squares in, at 4 + 128, and is 608 by 480.
    const std::string red = "0xff0000d2, ";
    // The outer frame's top and bottom rows take the corners, so its sides are 480 - 2 = 478 long
    // and start one pixel lower. Its last column is 132 + 608 - 1 = 739. The inner frame repeats
    // this one pixel further in, 606 by 478 with sides of 476.
    EXPECT_EQ(engine.Texts("FillRect"),
              (std::vector<std::string>{
                  "FillRect(" + red + "132, 4, 608, 1, 0, false)", "FillRect(" + red + "132, 5, 1, 478, 0, false)",
                  "FillRect(" + red + "132, 483, 608, 1, 0, false)", "FillRect(" + red + "739, 5, 1, 478, 0, false)",
                  "FillRect(" + red + "133, 5, 606, 1, 0, false)", "FillRect(" + red + "133, 6, 1, 476, 0, false)",
                  "FillRect(" + red + "133, 482, 606, 1, 0, false)",
                  "FillRect(" + red + "738, 6, 1, 476, 0, false)"}));
}

TEST_F(ScreenOverlaysTest, ScreenBarsStandLeftAndRightOfTheViewCentre) {
    struct Case {
        const char* what;
        int mode;
        int size;
        int margin;
        bool own;
        std::vector<std::string> captures;
    };
    // Half the view's 480 pixels is a bar 240 long and 62.25 wide; the gap is a fifth of the
    // 288 pixels a third of the view leaves beside it: 45.15. Centre (436, 244): the bars start
    // at y 244 - 120 - 16, the health bar at 436 - 45.15 - 124.5, the mana bar at 436 + 45.15 + 62.25.
    const Case cases[] = {
        {"bars", 2, 50, 20, true,
         {"DrawCapture(266, 108, 62, 240, 0, 0, 166, 640)", "DrawCapture(543, 108, 62, 240, 0, 0, 166, 640)"}},
        {"arcs, no gap", 1, 50, 0, true,
         {"DrawCapture(311, 108, 62, 240, 0, 0, 166, 640)", "DrawCapture(498, 108, 62, 240, 0, 0, 166, 640)"}},
        {"hidden", 0, 50, 20, true, {}},
        {"no own creature", 2, 50, 20, false, {}},
    };
    for (const Case& c : cases) {
        map.settings.screenStats = c.mode;
        map.settings.screenStatsSize = c.size;
        map.settings.screenStatsMargin = c.margin;
        // Both the player's creature and its id are set for each case, since the last case clears
        // them.
        map.GetLocalPlayer().SetCreature(c.own ? own : nullptr);
        map.ownCreatureId = c.own ? OwnId : 0;
        engine.Reset();
        map.DrawCreatureBars();
        EXPECT_EQ(engine.Texts("DrawCapture"), c.captures) << c.what;
    }
}

TEST_F(ScreenOverlaysTest, BeginnerIsPointedToTheNearestPrisonCreature) {
    struct Case {
        const char* what;
        uint64_t experience;
        uint32_t attackTarget;
        bool pointed;
    };
    // The last case has experience 0, so the attack target alone takes the hint away, although 3
    // is not the orc's id. The hint's x is 444 - 20 * 7 - 48 = 256, with 48 pixels left for the
    // arrow.
    const Case cases[] = {
        {"beginner", 10, 0, true},
        {"past the beginner's experience", 11, 0, false},
        {"already attacking", 0, 3, false},
    };
    own->SetPosition({100, 100, 12});
    Creature* orc = AddCreature(2, {101, 100, 12});
    orc->SetName("Prison Orc");
    map.GetLocalPlayer().SetCreature(own);
    map.camera.showOtherNames = true;
    for (const Case& c : cases) {
        map.playerExperience = c.experience;
        map.attackTarget = c.attackTarget;
        engine.Reset();
        map.DrawCreatureBars();
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(engine);
        // Left of the square's point (14 x 32 + 4 - 8, 7 x 32 + 4 + 8): 20 glyphs and the arrow's room.
        bool pointed = std::find(texts.begin(), texts.end(), DrawnText{"Right click to fight", 256, 244}) != texts.end();
        EXPECT_EQ(pointed, c.pointed) << c.what;
    }
}

} // namespace
