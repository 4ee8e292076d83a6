// The buffs: expiry with its one warning, replacing by name, the longest first, the countdown
// texts, the bars and icons as drawn, and the tooltips.
#include "panels/Buffs.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/KGUI.h"
#include "settings/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Time comes from now through the callable given to the buffs, so a test moves the clock by
// changing that number.
struct BuffsTest : ::testing::Test {
    // Elapsed and duration are in milliseconds; the time left is their difference.
    Buff Make(int id, const std::string& name, uint64_t elapsed, uint64_t duration, int kind = 1, int icon = 0) {
        return Buff{id, name, elapsed, duration, kind, icon};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Buffs::Active& buff : buffs.GetBuffs())
            names.push_back(buff.name);
        return names;
    }
    // Looks for an exact match among the recorded drawing calls. Tests reset the recording before
    // they draw, so that an earlier frame can't supply the match.
    bool Drew(const std::string& call) const {
        std::vector<std::string> texts = test.engine.Texts();
        return std::find(texts.begin(), texts.end(), call) != texts.end();
    }

    GuiTestWindow test{1280, 720};
    IsolatedConfig config;
    Options options;
    // Past the first second, so that the first draw renews the tooltips.
    int32_t now = 5000;
    std::vector<std::string> warnings;
    // Declared last because its callables use warnings and now through this, and it holds on to
    // the window and options set up above. It is thus also destroyed first.
    Buffs buffs{test.window, options, [this](const std::string& text) { warnings.push_back(text); },
                [this] { return now; }};
};

// Long ends at 25000. At 9000 it has 16 seconds left and at 10001 just under 15, which brings the
// warning; the check 100 ms later must not repeat it. Short starts with 10 seconds, already inside
// the limit, and so never warns.
TEST_F(BuffsTest, ABuffWarnsOnceFifteenSecondsBeforeItEndsAndGoesAfterItsEnd) {
    buffs.Add(Make(1, "Short", 0, 10000));
    buffs.Add(Make(2, "Long", 0, 20000));
    now += 4000;
    EXPECT_FALSE(buffs.CheckExpiry());
    EXPECT_TRUE(warnings.empty()) << "16 seconds left";
    now += 1001;
    buffs.CheckExpiry();
    now += 100;
    buffs.CheckExpiry();
    EXPECT_EQ(warnings, std::vector<std::string>{"Long is about to expire in 15 seconds."})
        << "once, and never for a buff that came with less than 15 seconds";
    // Short ends at exactly 15000 and still counts as running then. One millisecond later
    // CheckExpiry removes it and reports that with true.
    now = 5000 + 10000;
    EXPECT_FALSE(buffs.CheckExpiry()) << "its last millisecond";
    now += 1;
    EXPECT_TRUE(buffs.CheckExpiry());
    EXPECT_EQ(Names(), std::vector<std::string>{"Long"});
}

// Replacing the list writes over the buffs kept; it leaves what a clear and an add of each leave.
TEST_F(BuffsTest, ReplacingTheListLeavesWhatAClearAndAnAddOfEachLeave) {
    struct Case {
        const char* name;
        std::vector<Buff> before;
        std::vector<Buff> list;
    };
    const Case cases[] = {
        {"the same list again", {Make(1, "Haste", 0, 60000), Make(2, "Shield", 0, 9000)},
         {Make(1, "Haste", 2000, 60000), Make(2, "Shield", 2000, 9000)}},
        {"fewer", {Make(1, "Haste", 0, 60000), Make(2, "Shield", 0, 9000), Make(3, "Might", 0, 30000)},
         {Make(3, "Might", 500, 30000, 2, 77)}},
        {"more", {Make(1, "Haste", 0, 60000)},
         {Make(4, "A name too long to be kept in place", 0, 20000), Make(1, "Haste", 100, 60000),
          Make(5, "Regeneration", 0, 14000)}},
        {"none", {Make(1, "Haste", 0, 60000)}, {}},
        {"a name twice: the later one, in its place",
         {Make(1, "Haste", 0, 60000), Make(2, "Shield", 0, 9000)},
         {Make(1, "Haste", 0, 60000), Make(2, "Shield", 0, 9000), Make(6, "Haste", 1000, 30000)}},
    };
    // Filled by the plain way, Clear and then Add, at the same clock time as the tested list. It
    // is never drawn, so its buffs have no places on screen.
    Buffs reference{test.window, options, [](const std::string&) {}, [this] { return now; }};
    // Puts the fields of each buff into a tuple, including the warning flag and the hover
    // rectangle, so that anything left over from an overwritten buff shows up as a difference.
    auto kept = [](const Buffs& list) {
        std::vector<std::tuple<int, int, std::string, int32_t, int32_t, int, bool, int, int, int, int>> rows;
        for (const Buffs::Active& b : list.GetBuffs())
            rows.emplace_back(b.id, b.icon, b.name, b.start, b.duration, b.kind, b.warningPending, b.hoverX, b.hoverY,
                              b.hoverWidth, b.hoverHeight);
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffs.Clear();
        for (const Buff& buff : c.before)
            buffs.Add(buff);
        // Drawn, so that the buffs kept have their places on screen.
        buffs.Draw(BuffsView{});
        // The clock moves on so that a start time kept from the earlier list would differ from a
        // newly worked out one.
        now += 250;
        buffs.Replace(c.list);
        reference.Clear();
        for (const Buff& buff : c.list)
            reference.Add(buff);
        EXPECT_EQ(kept(buffs), kept(reference));
    }
}

TEST_F(BuffsTest, TheLongestRunningComesFirstAndANameIsReplaced) {
    // Across the tick's wrap, which counts as time going on.
    now = 0x7fffff00;
    // A, C and D all have 30 seconds left, C as 35000 - 5000, and B has 90. The tie must keep the
    // order of adding.
    buffs.Add(Make(1, "A", 0, 30000));
    buffs.Add(Make(2, "B", 0, 90000));
    buffs.Add(Make(3, "C", 5000, 35000));
    buffs.Add(Make(4, "D", 0, 30000));
    // 512 ms later than before, but past the largest int32_t, so the number is now negative.
    // Comparing raw tick values would go wrong here; differences between them still work.
    now = static_cast<int32_t>(0x80000100u);
    buffs.CheckExpiry();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C", "D"})) << "equal times keep their order";
    // The new A has 5 seconds, so it moves from second place to last. Its id 5 shows that the
    // whole buff was replaced and not just its time.
    buffs.Add(Make(5, "A", 0, 5000));
    buffs.CheckExpiry();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "D", "A"}));
    EXPECT_EQ(buffs.GetBuffs().back().id, 5);
    buffs.Clear();
    EXPECT_TRUE(buffs.GetBuffs().empty());
}

TEST_F(BuffsTest, KindsIconsAndCountdowns) {
    // The top byte of a colour is its alpha: 0xff is opaque, 0x64 translucent.
    EXPECT_EQ(Buffs::KindColour(8) >> 24, 0xffu) << "kind 8 draws an opaque bar";
    for (int kind : {1, 7, 9, 12, 0, 13})
        EXPECT_EQ(Buffs::KindColour(kind) >> 24, 0x64u) << kind;
    // Kinds outside the known ones share one fallback colour.
    EXPECT_EQ(Buffs::KindColour(0), Buffs::KindColour(99));
    struct Case {
        int id;
        int icon;
        int sprite;
    };
    // A positive icon of the buff's own wins, as 77 does for id 9. With 0 or -1 the id chooses the
    // sprite, and an id without one, such as 5, gives 0.
    for (Case c : {Case{9, 0, 1425}, Case{18, 0, 9081}, Case{31, -1, 10031}, Case{34, 0, 12980}, Case{5, 0, 0},
                   Case{9, 77, 77}}) {
        Buffs::Active buff;
        buff.id = c.id;
        buff.icon = c.icon;
        EXPECT_EQ(Buffs::IconOf(buff), c.sprite) << c.id;
    }
    EXPECT_EQ(Buffs::Countdown(75), "01:15");
    // Below a minute the minutes are dropped. There is no hours part, so 3600 seconds read as
    // 60:00.
    EXPECT_EQ(Buffs::Countdown(9), "09");
    EXPECT_EQ(Buffs::Countdown(3600), "60:00");
}

TEST_F(BuffsTest, BarsShowTheTimeLeftOverTheViewsTopRight) {
    options.SetBuffs(1);
    buffs.Add(Make(1, "Half", 5000, 10000, 8));
    buffs.Add(Make(2, "Full", 0, 20000, 3));
    test.engine.Reset();
    buffs.Draw(BuffsView{100, 50, 32, 27});
    // The view starts at 100 and is 32 * 27 = 864 wide; 210 in from its right edge puts the bars
    // at x = 754.
    int x = 100 + 32 * 27 - 210;
    // Full has 20 seconds left against 5 for Half, so it comes first although added second. A full
    // bar is 196 wide, and 5000 of 10000 ms left makes 98, one row of 15 pixels lower.
    EXPECT_TRUE(Drew("FillRect(0x64c8c8c8, " + std::to_string(x + 2) + ", 62, 196, 6, 0, false)")) << "full";
    EXPECT_TRUE(Drew("FillRect(0xff7a96e9, " + std::to_string(x + 2) + ", 77, 98, 6, 0, false)")) << "half, below";
    // Tooltips are keyed by the buff's place in the list, so 1 is the second bar.
    const auto& area = test.gui.tooltipAreas.at({Buffs::TooltipOwner, 1});
    EXPECT_EQ(area.x, x);
    EXPECT_EQ(area.y, 75);
    EXPECT_EQ(area.lines, (std::list<std::string>{"Half", "The buff will expire in 0 minutes 5 seconds."}));
}

// Tooltips follow the list at the next drawing, however recent the last renewal: a replaced
// list leaves none of the old buffs' tooltips, and an added buff gets its own.
TEST_F(BuffsTest, TooltipsFollowTheListAtTheNextDrawing) {
    // The clock stands still throughout this test, so a renewal that waited for a second to pass
    // would never come.
    options.SetBuffs(1);
    buffs.Add(Make(1, "Old", 0, 10000));
    buffs.Draw(BuffsView{100, 50, 32, 27});
    ASSERT_EQ(test.gui.tooltipAreas.count({Buffs::TooltipOwner, 0}), 1u);
    buffs.Clear();
    buffs.Draw(BuffsView{100, 50, 32, 27});
    EXPECT_EQ(test.gui.tooltipAreas.count({Buffs::TooltipOwner, 0}), 0u) << "the cleared list";
    buffs.Add(Make(2, "New", 0, 10000));
    buffs.Draw(BuffsView{100, 50, 32, 27});
    ASSERT_EQ(test.gui.tooltipAreas.count({Buffs::TooltipOwner, 0}), 1u);
    EXPECT_EQ(test.gui.tooltipAreas.at({Buffs::TooltipOwner, 0}).lines.front(), "New");
}

TEST_F(BuffsTest, IconsShadeTheElapsedPartOfOpaqueIconsAndLightTheRestOfTranslucentOnes) {
    // The first sprite is opaque and the second has alpha 0x80; the buffs below pick them by icon
    // numbers 1 and 2.
    test.LoadSprites({SolidImage(32, 32, 0xff0000ff), SolidImage(32, 32, 0x800000ff)});
    buffs.Add(Make(1, "Opaque", 0, 40000, 1, 1));
    buffs.Add(Make(2, "Clear", 30000, 40000, 1, 2));
    test.engine.Reset();
    buffs.Draw(BuffsView{0, 0, 32, 27});
    int right = 32 * 27 - 10;
    // Two fit one row, right-aligned.
    int first = right - 2 * 36 + 2;
    EXPECT_TRUE(Drew("FillRect(0xa0000000, " + std::to_string(first + 1) + ", 11, 32, 0, 0, false)"))
        << "nothing elapsed of the opaque one";
    // 10 of 40 seconds left gives 32 / 4 = 8 pixels. Growing from the bottom, the light starts at
    // 11 + 32 - 8 = 35.
    EXPECT_TRUE(Drew("FillRect(0x50ffffff, " + std::to_string(first + 36 + 1) + ", 35, 32, 8, 0, false)"))
        << "a quarter left of the translucent one, lit from the bottom";
    // The translucent buff now stands at exactly its end, which still counts as running. Two icons
    // therefore remain in the row, and the place worked out above still holds.
    now += 10000;
    test.engine.Reset();
    buffs.Draw(BuffsView{0, 0, 32, 27});
    EXPECT_TRUE(Drew("FillRect(0xa0000000, " + std::to_string(first + 1) + ", 11, 32, 8, 0, false)"))
        << "a quarter of the opaque one elapsed, shaded from the top";
    EXPECT_EQ(test.gui.tooltipAreas.at({Buffs::TooltipOwner, 0}).lines.back(),
              "The buff will expire in 0 minutes 30 seconds.")
        << "renewed a second on";
}

} // namespace
