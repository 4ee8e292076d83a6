/*
 * Drives the StatusText singleton and its TextFade through a recording GUI window and checks which
 * texts are drawn, where, and for how long. A test fills the singleton through its methods or sets
 * its fields directly, then draws with an explicit time and compares the recorded texts. Status
 * texts, announcements and timed lines each keep their own start time. Because the object outlives
 * a test, what one test leaves in it reaches the next unless it is cleared.
 */
#include "DrawnText.h"
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/Clock.h"
#include "gamescreen/StatusText.h"

#include <gtest/gtest.h>

namespace {

constexpr int GlyphWidth = 7;
const StatusText::MapView View{4, 4, 32, 32};
// Screen texts are outlined (four passes) and shadowed (two) before the text itself.
constexpr size_t PassesPerText = 7;

class StatusTextTest : public testing::Test {
protected:
    void SetUp() override {
        window.UseFixedWidthFont(GlyphWidth);
        // The fields are lines, start and duration. Announcements are not reset here, so a test
        // that sets them has to clear them itself.
        text.status = {{}, 0, 4000};
        text.timedLines.clear();
    }
    KFont& Font() { return *window.window.GetDefaultFont(); }
    // The texts one call drew, outline and shadow passes left out.
    std::vector<DrawnText> Drawn(const std::function<void()>& draw) {
        // Drops what earlier draws recorded, so the passes counted below belong to this call
        // alone.
        window.engine.Reset();
        draw();
        std::vector<DrawnText> passes = DrawnTexts(window.engine);
        std::vector<DrawnText> texts;
        // The text itself is the last of its seven passes, so indexes 6, 13, 20 and so on are
        // kept.
        for (size_t i = PassesPerText - 1; i < passes.size(); i += PassesPerText)
            texts.push_back(passes[i]);
        // A text drawn with another number of passes would shift every later pick, so a remainder
        // fails the test.
        EXPECT_EQ(passes.size() % PassesPerText, 0u);
        return texts;
    }

    GuiTestWindow window;
    StatusText& text = *StatusText::Instance();
};

} // namespace

TEST(TextFade, FadesAndRisesInAndOut) {
    struct Case {
        uint32_t age;
        int alpha, offset;
    } cases[] = {{0, 0, 14},   {150, 127, 7},   {300, 255, 0},  {1000, 255, 0},
                 {1700, 255, 0}, {1850, 127, -7}, {2000, 0, -14}};
    for (const Case& c : cases) {
        // Started just before the clock wrapped: ages still count right.
        TextFade fade{{"x"}, 0xFFFFFF00u, 2000};
        // The start is 256 ms before the wrap: an age of 300 makes this 44, and only an unsigned
        // difference gives 300 back.
        uint32_t now = fade.start + c.age;
        // Each fade lasts 300 ms, so halfway through, at 150 or 1850, alpha is 255 / 2 cut to 127.
        EXPECT_EQ(fade.Alpha(now), c.alpha) << c.age;
        EXPECT_EQ(fade.Offset(now), c.offset) << c.age;
        EXPECT_FALSE(fade.IsOver(now)) << c.age;
    }
    // An age equal to the duration is still alive, as the 2000 case shows; 2001 is the first that
    // is over.
    EXPECT_TRUE((TextFade{{"x"}, 10, 2000}).IsOver(2011));
}

TEST_F(StatusTextTest, SameTextKeepsRunningAnotherReplacesIt) {
    FakeClock clock;
    // Show takes no time argument and reads the clock, so the fake one has to exist before this
    // call.
    text.Show("You can not move there.");
    uint32_t first = text.status.start;
    EXPECT_EQ(text.status.duration, StatusText::ShowMs);
    clock.AdvanceMilliseconds(1900);
    text.Show("You can not move there.");
    EXPECT_EQ(text.status.start, first);
    // Now 2100 ms after the first Show, the text has run out, so the same words start afresh
    // instead of being ignored.
    clock.AdvanceMilliseconds(200);
    text.Show("You can not move there.");
    EXPECT_EQ(text.status.start, first + 2100);
    clock.AdvanceMilliseconds(100);
    text.Show("No path found or target too far away.");
    EXPECT_EQ(text.status.lines, std::vector<std::string>{"No path found or target too far away."});
    EXPECT_EQ(text.status.start, first + 2200);
}

TEST_F(StatusTextTest, StatusLineIsCentredNearTheViewBottomAndRisesWhileFading) {
    text.status = {{"abcd"}, 1000, StatusText::ShowMs};
    // The view is 27 squares of 32 wide: centred at 4 + 432, the text is 28 wide.
    std::vector<DrawnText> settled = Drawn([&] { text.Draw(View, Font(), 0, 2000); });
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].text, "abcd");
    EXPECT_EQ(settled[0].x, 4 + 432 - 14);
    // At an age of 150 ms the fade's offset is 7, which puts the text 7 pixels below its settled
    // place.
    std::vector<DrawnText> rising = Drawn([&] { text.Draw(View, Font(), 0, 1150); });
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_EQ(rising[0].y, settled[0].y + 7);
    // Another message type shows the text in place at once.
    EXPECT_EQ(Drawn([&] { text.Draw(View, Font(), 1, 1150); }), settled);
    EXPECT_TRUE(Drawn([&] { text.Draw(View, Font(), 0, 3001); }).empty());
}

TEST_F(StatusTextTest, AnnouncementsAreDrawnCentredInTheirColourForTheirTime) {
    text.centeredLines = {"abcd", "ef"};
    text.centeredColor = StatusText::AnnouncementColor;
    text.centeredStart = 1000;
    std::vector<DrawnText> drawn = Drawn([&] { text.DrawCentered(View, Font(), 2000); });
    ASSERT_EQ(drawn.size(), 2u);
    // Centred on the view, 27 squares of 32 wide from 4: "abcd" is 28 wide, "ef" 14.
    EXPECT_EQ(drawn[0].text, "abcd");
    EXPECT_EQ(drawn[0].x, 4 + 432 - 14);
    EXPECT_EQ(drawn[1].text, "ef");
    EXPECT_EQ(drawn[1].x, 4 + 432 - 7);
    EXPECT_EQ(drawn[1].y - drawn[0].y, StatusText::LineSpacing);
    bool coloured = false;
    // The positions compared above say nothing of colour, so it is looked for in the arguments of
    // the recorded calls.
    for (const auto& call : window.engine.calls)
        coloured = coloured || call.args.find("ff00dc00") != std::string::npos;
    EXPECT_TRUE(coloured) << "drawn in the announcement's green";
    EXPECT_TRUE(Drawn([&] { text.DrawCentered(View, Font(), 1000 + StatusText::CenteredMs + 1); }).empty());
    // The fixture's SetUp leaves these lines alone, and the next test would inherit them.
    text.centeredLines.clear();
}

TEST_F(StatusTextTest, AServersTextOnScreenIsBoundedLikeSpeech) {
    std::string words;
    while (words.size() < 65000)
        words += "word ";
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case strains a different limit: words can wrap at spaces, line breaks add lines without
    // adding bytes, and a single word offers no space to break at.
    const Case cases[] = {
        {"64 KB of words", words},
        {"64 KB of line breaks", std::string(65000, '\n')},
        {"one 64 KB word", std::string(65000, 'w')},
    };
    for (const Case& c : cases) {
        text.timedLines.clear();
        text.AddLine(c.text, Font(), 864);
        ASSERT_EQ(text.timedLines.size(), 1u) << c.what;
        const std::vector<std::string>& lines = text.timedLines.front().lines;
        EXPECT_LE(lines.size(), StatusText::MaxTextLines) << c.what;
        size_t bytes = 0;
        for (const std::string& line : lines)
            bytes += line.size();
        EXPECT_LE(bytes, StatusText::MaxTextLength) << c.what;
        EXPECT_LE(Drawn([&] { text.DrawLines(View, Font(), 1, 5000); }).size(), StatusText::MaxTextLines) << c.what;
    }
    text.timedLines.clear();
    text.Show(words);
    // The status text is cut to its first MaxTextLength bytes and stays one line here, without
    // wrapping.
    EXPECT_EQ(text.status.lines[0], words.substr(0, StatusText::MaxTextLength));
    EXPECT_EQ(StatusText::ScreenLines(Font(), 800, "short"), std::vector<std::string>{"short"});
}

TEST_F(StatusTextTest, AtMostFourTimedEntriesEachLivingFourSecondsFromItsFirstDraw) {
    text.AddLine("old", Font(), 864);
    // At 7 pixels a glyph, each half is 700 wide and fits in 864, but both together need 1407, so
    // this entry wraps into two lines.
    text.AddLine(std::string(100, 'w') + " " + std::string(100, 'w'), Font(), 864);
    for (const char* line : {"c", "d", "e"})
        text.AddLine(line, Font(), 864);
    // Five entries were added, so "old" has been pushed out and the wrapped one is now at the
    // front.
    ASSERT_EQ(text.timedLines.size(), 4u);
    EXPECT_EQ(text.timedLines.front().lines.size(), 2u);

    std::vector<DrawnText> drawn = Drawn([&] { text.DrawLines(View, Font(), 1, 5000); });
    // Two wrapped lines plus "c", "d" and "e" make five, which puts "c" at index 2.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[2].text, "c");
    EXPECT_EQ(drawn[1].y - drawn[0].y, StatusText::LineSpacing);
    text.AddLine("f", Font(), 864);
    // The entries drawn at 5000 go after 9000; the newest starts only now.
    EXPECT_EQ(Drawn([&] { text.DrawLines(View, Font(), 1, 9001); }).size(), 1u);
    // "f" was first drawn at 9001, so at 13001 its age is exactly 4000 and it still shows; one
    // millisecond later it is gone.
    EXPECT_EQ(Drawn([&] { text.DrawLines(View, Font(), 1, 13001); }).size(), 1u);
    EXPECT_TRUE(Drawn([&] { text.DrawLines(View, Font(), 1, 13002); }).empty());
    EXPECT_TRUE(text.timedLines.empty());
}

// What a game screen showed goes with it: a session begun right after shows nothing of it.
TEST_F(StatusTextTest, TheEndOfAGameScreenTakesItsTextsAway) {
    // One text goes into each of the four stores, so a store that ForgetScreen misses fails its
    // own check below.
    text.Show("Welcome");
    text.AddLine("old line", Font(), 864);
    text.speech.Add({100, 100, 7}, "Ann", "hello", false, 0);
    text.SetCenteredText("Broadcast", StatusText::BroadcastColor);
    // Only compared, never used.
    auto* screen = reinterpret_cast<GameScreen*>(&window);
    text.SetScreen(screen);
    text.ForgetScreen(screen);
    EXPECT_TRUE(text.status.lines.empty());
    EXPECT_TRUE(text.timedLines.empty());
    EXPECT_TRUE(text.speech.groups.empty());
    EXPECT_TRUE(text.centeredLines.empty());
}
