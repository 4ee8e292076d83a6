// The hunt and party analyzer windows: their rows with hourly rates and profit, the row heights,
// the menu by session state, the report copied to the clipboard, and the menu button's look.
#include "panels/HuntAnalyzerWindow.h"
#include "panels/PartyAnalyzerWindow.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "SoftwareWindow.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUITheme.h"
#include "gui/ModernTheme.h"
#include "stores/PlayerStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Session times are in seconds, as 100 of them show as 01:40. The current time is handed to Rows
// as an argument, so no test here depends on a real clock.
constexpr uint64_t Start = 1'800'000'000;

// Flattens rows to one string each, so a whole window can be compared at once. An empty value or
// an icon of 0 adds nothing, which is why a header is a bare label and a gap an empty string. The
// row's type isn't part of the text.
std::vector<std::string> Texts(const std::vector<AnalyzerRow>& rows) {
    std::vector<std::string> texts;
    for (const AnalyzerRow& row : rows) {
        std::string text = row.label;
        if (!row.value.empty())
            text += " = " + row.value;
        if (row.icon)
            text += " @" + std::to_string(row.icon);
        texts.push_back(text);
    }
    return texts;
}

// total goes into damage.total, elapsed is seconds since the start, and lastFiveMinutes is written
// into each of the five per-minute slots.
struct RateCase {
    const char* name;
    uint64_t total;
    uint64_t elapsed;
    uint64_t lastFiveMinutes;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RateCase& given, std::ostream* out) {
    *out << given.name;
}

class HuntRates : public testing::TestWithParam<RateCase> {};

TEST_P(HuntRates, ShowTheHourlyRateOfTheRunningSession) {
    PlayerStore player;
    HuntAnalyzerSession session;
    session.start = Start;
    session.damage.total = GetParam().total;
    // With the same figure in all five slots a weighted mean equals that figure, so the expected
    // rate doesn't depend on the weights.
    for (size_t minute = 0; minute < 5; ++minute)
        session.damage.perMinute[minute] = GetParam().lastFiveMinutes;
    player.SetHuntSession(session);
    // The window is never created on screen: Rows works from the player's session alone.
    HuntAnalyzerWindow window(396, player, nullptr);
    std::vector<AnalyzerRow> rows = window.Rows(Start + GetParam().elapsed);
    // The label is checked too, so that a row added above is noticed and the value isn't read from
    // another row.
    EXPECT_EQ(rows[4].label, "Damage/hour");
    EXPECT_EQ(rows[4].value, GetParam().shown);
}

// In the first five minutes the average per second is cut to a whole number before it is scaled:
// 1000 / 299 gives 3, and 3 * 3600 = 10 800. Likewise 5 000 000 / 60 gives 83 333, hence 299 998
// 800. At 301 seconds the per-minute slots take over: 10 a minute makes 600 an hour, where the
// average would still give 10 800. The case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rates, HuntRates,
    testing::Values(RateCase{"NothingYet", 0, 100, 10, "0"},
                    RateCase{"AverageInTheFirstFiveMinutes", 1000, 100, 0, "36 000"},
                    RateCase{"WholeSecondsOnly", 1000, 299, 0, "10 800"},
                    RateCase{"WeightedLastFiveMinutesLater", 1000, 301, 10, "600"},
                    RateCase{"DividedBeforeScaledAndGroupedBySpaces", 5'000'000, 60, 0, "299 998 800"}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

class AnalyzerWindowsTest : public testing::Test {
protected:
    AnalyzerWindowsTest() {
        // The font is set before the window is created, so any text measured while it is built
        // already has the fixed width.
        test.UseFixedWidthFont(7);
        hunt.Create(test.gui, "Hunt Analyzer", 220, 300, 10, 10, false);
        hunt.AddMinimizeButton();
    }

    // Gives null both for a null control and for a control that isn't a menu, so check the result
    // before using it.
    GUIMenu* Menu(int id) { return dynamic_cast<GUIMenu*>(test.gui.FindControl(id)); }
    std::vector<std::string> Labels(const std::vector<PopupMenuRow>& rows) {
        std::vector<std::string> labels;
        for (const PopupMenuRow& row : rows)
            labels.push_back(std::to_string(row.id) + " " + row.label);
        return labels;
    }

    // Members are destroyed in reverse order, so the windows go before the item types, the player
    // and the GUI they were set up with. Keep the windows last.
    GuiTestWindow test{1000, 700};
    PlayerStore player;
    ScopedItemTypes items;
    HuntAnalyzerWindow hunt{396, player, nullptr};
    PartyAnalyzerWindow party{397, player, nullptr};
};

// Without a session the ten fixed rows remain, with plain zeros and no "gold". A session with
// kills and items adds a block for each, closed by an empty row.
TEST_F(AnalyzerWindowsTest, HuntRowsWithAndWithoutASession) {
    EXPECT_EQ(Texts(hunt.Rows(Start)),
              (std::vector<std::string>{"Duration = Stopped @14440", "Experience = 0 @14416", "Experience/hour = 0",
                                        "Damage = 0 @14415", "Damage/hour = 0", "Healing = 0 @14335",
                                        "Healing/hour = 0", "Loot = 0 @14327", "Supplies = 0 @14381",
                                        "Profit = 0 @14467"}));
    items.Add(3031).name = "gold coin";
    HuntAnalyzerSession session;
    // At 100 seconds the experience rate is 1 234 567 / 100 = 12 345, times 3600 = 44 442 000.
    // Healing of 50 comes to 0 a second and so to 0 an hour.
    session.start = Start;
    session.experience.total = 1234567;
    session.healing.total = 50;
    session.loot.total = 100;
    // Supplies above the loot make the profit negative, 100 - 350 = -250, although the totals are
    // unsigned. A loss also changes the profit icon from 14467 to 14489.
    session.supplies.total = 350;
    // Going by the expected rows, an entry starting with 5 counts one kill under its name, and one
    // starting with 6 adds an amount of an item type: 4 + 1196 makes 1 200 gold coins.
    session.Apply({5, 0, 0, "Rat"});
    session.Apply({5, 0, 0, "Rat"});
    session.Apply({5, 0, 0, "Wolf"});
    session.Apply({6, 4, 3031, ""});
    session.Apply({6, 9, 4000, ""});
    session.Apply({6, 1196, 3031, ""});
    player.SetHuntSession(session);
    EXPECT_EQ(Texts(hunt.Rows(Start + 100)),
              (std::vector<std::string>{"Duration = 01:40 @14440", "Experience = 1 234 567 @14416",
                                        "Experience/hour = 44 442 000", "Damage = 0 @14415", "Damage/hour = 0",
                                        "Healing = 50 @14335", "Healing/hour = 0", "Loot = 100 gold @14327",
                                        "Supplies = -350 gold @14381", "Profit = -250 gold @14489", "Monsters",
                                        "2x Rat", "1x Wolf", "", "Items", "1 200x gold coin", ""}))
        << "an item of no known type is left out";
    // 2^63 is one more than the largest signed 64-bit number, so a detour through a signed type
    // would show a minus sign.
    session.loot.total = 1ull << 63;
    player.SetHuntSession(session);
    EXPECT_EQ(Texts(hunt.Rows(Start + 100))[7], "Loot = 9 223 372 036 854 775 808 gold @14327")
        << "a u64 total past the signed range";
}

// The first number of an entry picks the member's figure: 0 loot, 1 supplies, 2 damage, 3 healing.
// The top rows sum over the members, 2000 - 300 = 1 700, while Bo, with supplies and no loot,
// shows a loss of his own.
TEST_F(AnalyzerWindowsTest, PartyRowsGiveABlockPerMember) {
    EXPECT_EQ(Texts(party.Rows(Start)), (std::vector<std::string>{"Duration = Stopped @14440", "Loot = 0 @14327",
                                                                  "Supplies = 0 @14381", "Profit = 0 @14467"}));
    PartyAnalyzerSession session;
    session.start = Start;
    // The rows are asked for two hours after the start, but the end time stops the clock at one
    // hour.
    session.end = Start + 3600;
    session.Apply({0, 2000, 0, "Ana"});
    session.Apply({2, 500, 0, "Bo"});
    session.Apply({3, 200, 0, "Bo"});
    session.Apply({1, 300, 0, "Bo"});
    player.SetPartySession(session);
    EXPECT_EQ(Texts(party.Rows(Start + 7200)),
              (std::vector<std::string>{"Duration = 01:00:00 @14440", "Loot = 2 000 gold @14327",
                                        "Supplies = -300 gold @14381", "Profit = 1 700 gold @14467", "Ana",
                                        "Profit = 2 000 gold @14467", "Damage = 0 @14415", "Healing = 0 @14335", "Bo",
                                        "Profit = -300 gold @14489", "Damage = 500 @14415", "Healing = 200 @14335"}));
}

// The width changes the value row alone: 40 high at 180 and 20 at 200. Header, count and gap stay
// at 20, 15 and 5, so the sums are 80 and 60.
TEST_F(AnalyzerWindowsTest, ValueRowsTakeTwoLinesInANarrowWindow) {
    std::vector<AnalyzerRow> rows = {{AnalyzerRow::Value, "Loot", "1", 0}, {AnalyzerRow::Header, "Items", "", 0},
                                     {AnalyzerRow::Count, "1x Rat", "", 0}, {AnalyzerRow::Gap, "", "", 0}};
    EXPECT_EQ(BaseAnalyzerWindow::RowsHeight(rows, 180), 40 + 20 + 15 + 5);
    EXPECT_EQ(BaseAnalyzerWindow::RowsHeight(rows, 200), 20 + 20 + 15 + 5);
}

// Copy keeps id 3 when End drops out, so an entry is known by its id and not by its place in the
// menu.
TEST_F(AnalyzerWindowsTest, TheMenuFollowsTheSessionAndCopiesItsReport) {
    EXPECT_EQ(Labels(hunt.MenuRows()), (std::vector<std::string>{"1 Start"}));
    HuntAnalyzerSession session;
    session.start = Start;
    session.Apply({5, 0, 0, "Rat"});
    player.SetHuntSession(session);
    EXPECT_EQ(Labels(hunt.MenuRows()), (std::vector<std::string>{"1 Reset", "2 End", "3 Copy to Clipboard"}));
    // Setting an end time is what marks the session as over; the entry to end it then goes.
    player.huntSession->end = Start + 10;
    EXPECT_EQ(Labels(hunt.MenuRows()), (std::vector<std::string>{"1 Reset", "3 Copy to Clipboard"}));

    // The window is 1000 wide and the menu 140. From 900 it would reach 1040, so it opens to the
    // left of the click, at 760.
    hunt.OpenMenu(900, 50);
    GUIMenu* menu = Menu(HuntAnalyzerWindow::MenuId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x, 900 - 140) << "no room right of the click";
    EXPECT_EQ(menu->y, 58);
    EXPECT_EQ(menu->requestedWidth, 140);
    EXPECT_EQ(menu->requestedHeight, 48);
    // The copy was taken when the menu opened.
    player.EndHuntSession();
    // Index 1 is Copy here because the ended session has no End entry between it and Reset.
    menu->items[1].action(BaseAnalyzerWindow::MenuCopy);
    // SDL allocates this text and the caller must release it with SDL_free, so it is copied into a
    // string first.
    char* copied = SDL_GetClipboardText();
    std::string text(copied);
    SDL_free(copied);
    // rfind from position 0 can match only at the very start, so this tests the prefix. What
    // follows it isn't compared.
    EXPECT_EQ(text.rfind("Session data: From ", 0), 0u);
    EXPECT_NE(text.find("Killed Monsters:\r\n  1x Rat\r\n"), std::string::npos);

    // Now 100 + 140 fits into the window, and the menu starts at the click.
    hunt.OpenMenu(100, 50);
    EXPECT_EQ(Menu(HuntAnalyzerWindow::MenuId)->x, 100);
}

TEST_F(AnalyzerWindowsTest, TheCloseButtonHidesAndTheMenuButtonSitsBesideMinimise) {
    hunt.InternalUpdate();
    ASSERT_NE(hunt.menuButton, nullptr);
    const GUIDialog& dialog = *hunt.GetDialog();
    // The 12 is the button's own width, so its right edge lies MinimizeOffsetBesideClose left of
    // the dialog's right edge.
    EXPECT_EQ(hunt.menuButton->x, dialog.x + dialog.requestedWidth - SideWindow::MinimizeOffsetBesideClose - 12);
    EXPECT_EQ(hunt.menuButton->y, dialog.y + 4);
    test.Click(*hunt.menuButton);
    EXPECT_NE(Menu(HuntAnalyzerWindow::MenuId), nullptr);
    // The dialog reference taken above is read again after the click, which is valid because
    // closing hides the dialog and keeps the object.
    hunt.AddCloseButton()->Click(0, 0);
    EXPECT_TRUE(dialog.HasFlag(GUIControlFlag::Hidden));
    EXPECT_NE(hunt.GetDialog(), nullptr) << "hidden, not destroyed";
}

// The menu button on the software renderer: the theme's button face in the frame colours, with
// the icon, a red square of 6 pixels, in its middle.
TEST(AnalyzerMenuButtonPixelsTest, IsTheThemesButtonFaceWithTheIconInTheMiddle) {
    // Colours without alpha, the form in which At and Count compare pixels. The theme gets them
    // with the alpha byte added.
    constexpr uint32_t Light = 0x808080, Dark = 0x202020, Red = 0xff0000;
    struct Case {
        const char* theme;
        // A maker, not a finished theme, because every pass sets up its own window and hands it a
        // new one.
        std::function<GUITheme*()> make;
        uint32_t top;
        uint32_t bottom;
    };
    // The classic face looks raised, light above and dark below; the modern one has the same light
    // edge on both sides.
    const Case cases[] = {
        {"classic", [] { return new ClassicTheme; }, Light, Dark},
        {"modern", [] { return new ModernTheme; }, Light, Light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // SolidImage takes red in the lowest byte, so 0xff0000ff here is the 0xff0000 counted in
        // the frame.
        SoftwareWindow screen(400, 400, {{BaseAnalyzerWindow::MenuButtonSprite, SolidImage(6, 6, 0xff0000ff)}});
        ASSERT_TRUE(screen.Ready());
        screen.UseTheme(c.make(), 0xff000000 | Light, 0xff000000 | Dark);
        PlayerStore player;
        HuntAnalyzerWindow hunt{396, player, nullptr};
        hunt.Create(screen.gui, "Hunt Analyzer", 220, 300, 10, 10, false);
        hunt.AddMinimizeButton();
        hunt.InternalUpdate();
        const GUIButton& button = *hunt.menuButton;
        std::vector<uint32_t> picture = screen.Frame();
        const int x = button.x, y = button.y;
        // Five pixels in keeps the sample away from the corners; y and y + 11 are the first and
        // last rows of the 12-pixel face.
        EXPECT_EQ(screen.At(picture, x + 5, y), c.top) << "the face's upper edge";
        EXPECT_EQ(screen.At(picture, x + 5, y + 11), c.bottom) << "its lower edge";
        // The whole face holds 36 red pixels, 6 by 6, and the next check finds all 36 in the
        // square inset by (12 - 6) / 2 = 3. Together they rule out a stretched, repeated or
        // shifted icon.
        EXPECT_EQ(screen.Count(picture, x, y, 12, 12, Red), 36) << "the icon once";
        EXPECT_EQ(screen.Count(picture, x + 3, y + 3, 6, 6, Red), 36) << "in the middle";
    }
}

// A row's icon on the software renderer: the duration icon, a red square of 10 pixels, is drawn
// at its own size beside the label, not stretched.
TEST(AnalyzerRowIconPixelsTest, IsDrawnAtItsOwnSize) {
    constexpr uint32_t Red = 0xff0000;
    // No session is needed: the duration row has its icon even when it reads "Stopped".
    SoftwareWindow screen(400, 400, {{BaseAnalyzerWindow::DurationIcon, SolidImage(10, 10, 0xff0000ff)}});
    ASSERT_TRUE(screen.Ready());
    screen.UseTheme(new ClassicTheme, 0xff808080, 0xff202020);
    PlayerStore player;
    HuntAnalyzerWindow hunt{396, player, nullptr};
    hunt.Create(screen.gui, "Hunt Analyzer", 220, 300, 10, 10, false);
    std::vector<uint32_t> picture = screen.Frame();
    const GUIDialog& dialog = *hunt.GetDialog();
    // Counting over the whole dialog catches a stretched or second icon, as either would give more
    // than 10 * 10 pixels. The same count in the small square then fixes the place.
    EXPECT_EQ(screen.Count(picture, dialog.x, dialog.y, dialog.width, dialog.height, Red), 100);
    EXPECT_EQ(screen.Count(picture, dialog.x + 8 + 5, dialog.y + 25 + 3, 10, 10, Red), 100) << "at the row's icon place";
}

} // namespace
