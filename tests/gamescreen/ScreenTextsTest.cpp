// Speech bubbles, floating texts and tips: their splitting, lives, caps and placement on a map
// view at (4, 4) with 32-pixel squares whose top-left square is (100, 200).
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "engine/TextPiece.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/SpeechBubbles.h"
#include "gamescreen/TipMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int GlyphWidth = 7;
const MapTextView View{4, 4, 32, 32, 100, 200, 0, 0, 7};

class ScreenTextsTest : public testing::Test {
protected:
    void SetUp() override { window.UseFixedWidthFont(GlyphWidth); }
    KFont& Font() { return *window.window.GetDefaultFont(); }
    std::vector<DrawnText> Drawn(const std::function<void()>& draw) {
        window.engine.Reset();
        draw();
        return DrawnTextsWithoutOutline(window.engine);
    }

    GuiTestWindow window;
};

} // namespace

TEST(SpeechBubbles, SplitsLongTextsNearFortyFourCharacters) {
    const std::string a44(44, 'a');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", {"short"}},
        {a44, {a44}},
        {std::string(50, 'b'), {std::string(50, 'b')}},
        {std::string(100, 'c'), {std::string(59, 'c') + "-", std::string(41, 'c')}},
        {a44 + "bbbbb cc", {a44 + "bbbbb", " cc"}},
        {a44 + " " + std::string(50, 'd'), {a44, " " + std::string(50, 'd')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}

TEST(SpeechBubbles, LifeGrowsWithLengthWithinThreeToTenSeconds) {
    struct Case {
        size_t length;
        int life;
    } cases[] = {{10, 3000}, {50, 4000}, {100, 7000}, {200, 10000}};
    for (const Case& c : cases) {
        SpeechMessage message;
        message.text = std::string(c.length, 'x');
        EXPECT_EQ(message.Life(), c.life) << c.length;
    }
}

TEST(SpeechBubbles, KeepsFiveMessagesAPositionPerSpeakerAndTheOwnBubbleFirst) {
    SpeechBubbles speech;
    for (int i = 1; i <= 6; ++i)
        speech.Add({100, 200, 7}, "Orc", "line " + std::to_string(i), false, 1000);
    speech.Add({101, 200, 7}, "Orc", "moved", false, 1000);
    speech.Add({100, 200, 7}, "Orc", "x", false, 1000);
    speech.Add({102, 200, 7}, "Rin", std::string("me") + char(SetColourCode) + "\x01\x02\x03\x04" + char(StartColourCode) +
                                    "!" + char(SetColourCode) + "\x10", true, 1000);
    ASSERT_EQ(speech.groups.size(), 3u);
    EXPECT_EQ(speech.groups.front().speakers.front().name, "Rin");
    EXPECT_EQ(speech.groups.front().speakers.front().messages.front().text, "me!");
    const SpeechSpeaker& orc = (++speech.groups.begin())->speakers.front();
    ASSERT_EQ(orc.messages.size(), SpeechBubbles::MaxMessages);
    EXPECT_EQ(orc.messages.front().text, "line 3");
    EXPECT_EQ(orc.messages.back().text, "x");
    // Two creatures of one name at one position share a bubble.
    EXPECT_EQ((++speech.groups.begin())->speakers.size(), 1u);
}

TEST(SpeechBubbles, ServerSpamIsCapped) {
    SpeechBubbles speech;
    for (int i = 0; i < 1000; ++i)
        speech.Add({i, 0, 7}, "Spammer", "x", false, 1);
    for (int i = 0; i < 100; ++i)
        speech.Add({0, 1, 7}, "Spammer" + std::to_string(i), "x", false, 1);
    EXPECT_EQ(speech.groups.size(), SpeechBubbles::MaxGroups);
    EXPECT_EQ(speech.groups.back().speakers.size(), SpeechBubbles::MaxSpeakers);
    EXPECT_EQ(speech.groups.back().speakers.back().name, "Spammer99");
}

TEST_F(ScreenTextsTest, PastTheCapTheOldestBubblesGiveWayToTheNewest) {
    SpeechBubbles speech;
    const int others = static_cast<int>(SpeechBubbles::MaxGroups);
    uint64_t now = 10000;
    auto say = [&](int i, bool own) {
        speech.Add({100 + i % 20, 200 + i / 20, 7}, own ? "Me" : "Orc", "m" + std::to_string(i), own, now++);
    };
    // A bubble at every position the cap holds, then the own creature's at one more, then ten more.
    for (int i = 0; i < others; ++i)
        say(i, false);
    say(others, true);
    for (int i = others + 1; i <= others + 10; ++i)
        say(i, false);
    // A window and a view that show every bubble, the top row's too: text off the window is not sent.
    window.window.SetSize(2000, 2000);
    const MapTextView lower{4, 400, 32, 32, 100, 200, 0, 0, 7};
    std::set<std::string> shown;
    for (const DrawnText& text : Drawn([&] { speech.Draw(lower, Font(), *window.window.GetGraphics(), nullptr, now); }))
        if (text.text.starts_with("m"))
            shown.insert(text.text);
    EXPECT_EQ(shown.size(), SpeechBubbles::MaxGroups);
    for (int i = 0; i <= others + 10; ++i)
        EXPECT_EQ(shown.count("m" + std::to_string(i)), i >= 11 ? 1u : 0u) << i;
}

TEST_F(ScreenTextsTest, APoppingTextSendsOnlyTheStripItsCaptureShows) {
    AnimatedTexts texts;
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "popping gold\n";
    texts.Add(105, 205, 2, lines, 1000);
    window.engine.Reset();
    texts.Draw(View, *window.window.GetGraphics(), Font(), Font(), 1010);
    // The first line, outlined, is all the shown strip of 22 rows holds.
    std::vector<float> tops;
    bool capturing = false;
    for (const auto& call : window.engine.calls) {
        capturing = call.op == "BeginCapture" || (capturing && call.op != "EndCapture");
        for (const GlyphQuad& quad : call.quads) {
            EXPECT_TRUE(capturing);
            tops.push_back(quad.y);
        }
    }
    ASSERT_FALSE(tops.empty());
    EXPECT_LT(*std::max_element(tops.begin(), tops.end()), 23.0f);
}

TEST_F(ScreenTextsTest, LongSpeechIsCutSplitOnceAndAFloodDrawsWithinItsBudget) {
    SpeechBubbles speech;
    std::string name(SpeechBubbles::MaxNameLength + 10, 'n');
    speech.Add({105, 205, 7}, name, std::string(100000, 'x'), false, 10000);
    const SpeechMessage& message = speech.groups.front().speakers.front().messages.front();
    EXPECT_EQ(speech.groups.front().speakers.front().name.size(), SpeechBubbles::MaxNameLength);
    EXPECT_EQ(message.text.size(), SpeechBubbles::MaxTextLength);
    EXPECT_EQ(message.lines, SplitTextLines(std::string(SpeechBubbles::MaxTextLength, 'x')));
    // The same name cut alike is the same speaker.
    speech.Add({105, 205, 7}, name + "other", "y", false, 10000);
    EXPECT_EQ(speech.groups.front().speakers.size(), 1u);
    // Every bubble taken: a frame draws the lines of its budget (each speaker one line and a
    // name here), and the rest waits.
    speech.groups.clear();
    for (size_t g = 0; g < SpeechBubbles::MaxGroups; ++g)
        for (size_t n = 0; n < SpeechBubbles::MaxSpeakers; ++n)
            speech.Add({100 + int(g % 27), 205 + int(g / 27), 7}, "s" + std::to_string(n),
                       "m" + std::to_string(g) + "_" + std::to_string(n), false, 10000);
    window.engine.Reset();
    speech.Draw(View, Font(), *window.window.GetGraphics(), nullptr, 10100);
    std::set<std::string> lines;
    for (const DrawnText& text : DrawnTexts(window.engine))
        if (text.text.starts_with("m"))
            lines.insert(text.text);
    EXPECT_EQ(lines.size(), size_t{SpeechBubbles::MaxDrawnLines / 2});
}

TEST_F(ScreenTextsTest, SpeechRisesEndsWithItsLifeAndLeavesWithTheFloor) {
    SpeechBubbles speech;
    speech.Add({105, 205, 7}, "Orc", "hello", false, 10000);
    speech.Add({105, 205, 6}, "Bat", "squeak", false, 10000);
    // Centre x = 4 + 5 * 32 - 8 + 16 = 172; base y = 4 + 4 * 32 - 24 = 108; a 3-second life
    // rises 24 pixels, 12 at half of it. The first frame's bubble has no height yet.
    std::vector<DrawnText> drawn = Drawn([&] { speech.Draw(View, Font(), *window.window.GetGraphics(), nullptr, 11500); });
    ASSERT_EQ(drawn.size(), 4u) << "each text twice: shadow, then itself";
    EXPECT_EQ(drawn[1], (DrawnText{"hello", 172 - 17, 108 - 12}));
    EXPECT_EQ(drawn[3], (DrawnText{"Orc", 172 - 10, 108 - 12}));
    EXPECT_EQ(speech.groups.size(), 1u) << "speech of another floor is dropped";
    // A second later the bubble has grown to one line (17 pixels).
    drawn = Drawn([&] { speech.Draw(View, Font(), *window.window.GetGraphics(), nullptr, 12500); });
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[3], (DrawnText{"Orc", 172 - 10, 108 - 17 - 20}));
    EXPECT_TRUE(Drawn([&] { speech.Draw(View, Font(), *window.window.GetGraphics(), nullptr, 13001); }).empty());
    EXPECT_TRUE(speech.groups.empty());
}

TEST(AnimatedTexts, ColoursByKindAndPopScale) {
    EXPECT_EQ(AnimatedTexts::KindColour(1), 0xff1414dcu);
    EXPECT_EQ(AnimatedTexts::KindColour(2), 0xffffffffu);
    EXPECT_EQ(AnimatedTexts::KindColour(3), 0xff14dc14u);
    EXPECT_EQ(AnimatedTexts::KindColour(4), 0xffcd6932u);
    EXPECT_EQ(AnimatedTexts::KindColour(0), 0xff000000u);
    EXPECT_EQ(AnimatedTexts::KindColour(5), 0xff000000u);
    EXPECT_FLOAT_EQ(AnimatedTexts::PopScale(0), 0.8f);
    EXPECT_NEAR(AnimatedTexts::PopScale(60), 1.4f, 0.001f);
    EXPECT_FLOAT_EQ(AnimatedTexts::PopScale(120), 1.0f);
}

TEST_F(ScreenTextsTest, TextsOnOneSquareStaggerRiseAndFade) {
    AnimatedTexts texts;
    texts.Add(105, 205, 1, "12", 1000);
    texts.Add(105, 205, 3, "8", 1050);
    texts.Add(105, 205, 2, "miss", 1100);
    texts.Add(106, 205, 2, "other", 1100);
    std::vector<uint32_t> starts;
    for (const AnimatedText& text : texts.GetTexts())
        starts.push_back(text.start);
    EXPECT_EQ(starts, (std::vector<uint32_t>{1000, 1225, 1450, 1100}));
    // The third has not started 400 ms after the first.
    std::vector<DrawnText> drawn =
        Drawn([&] { texts.Draw(View, *window.window.GetGraphics(), Font(), Font(), 1400); });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].text, "8");
    EXPECT_EQ(drawn[2].text, "other");
    // At 900 ms the first is 45 pixels up with alpha 120.
    drawn = Drawn([&] { texts.Draw(View, *window.window.GetGraphics(), Font(), Font(), 1900); });
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], (DrawnText{"12", 4 + 5 * 32 + 10 - 7, 4 + 5 * 32 + 10 - 45}));
    EXPECT_EQ(texts.GetTexts().front().colour >> 24, 120u);
    Drawn([&] { texts.Draw(View, *window.window.GetGraphics(), Font(), Font(), 2020); });
    EXPECT_EQ(texts.GetTexts().size(), 3u) << "the first is gone after 1020 ms";
    for (int i = 0; i < 2000; ++i)
        texts.Add(1, 1, 1, "spam", 3000);
    EXPECT_EQ(texts.GetTexts().size(), AnimatedTexts::MaxTexts);
    EXPECT_EQ(texts.GetTexts().front().text, "spam") << "the oldest went first";
    // A full list's oldest entry is reused: the newest must carry nothing of it.
    texts.Add(2, 3, 2, "last", 3000);
    const AnimatedText& newest = texts.GetTexts().back();
    EXPECT_EQ(newest.text, "last");
    EXPECT_EQ(newest.x, 2);
    EXPECT_EQ(newest.y, 3);
    EXPECT_NE(newest.colour, texts.GetTexts().front().colour) << "its own kind's colour";
}

TEST_F(ScreenTextsTest, TipsReplaceEachOtherGoToTheChatAndTakePresses) {
    TipMessages tips;
    std::vector<std::string> chat;
    tips.toChat = [&](const ChatMessage& m) { chat.push_back(m.sender + "|" + m.channel + "|" + m.text); };
    tips.Add({"", "Welcome", "Walk with the arrows.", 110, 207, 7, 0}, 1000);
    tips.Add({"", "Fight", "Click a monster.", 110, 207, 6, 0}, 3000);
    EXPECT_EQ(chat, (std::vector<std::string>{"Tip Message|Main|Welcome Walk with the arrows.",
                                              "Tip Message|Main|Fight Click a monster."}));
    EXPECT_EQ(tips.GetTips().front().start, 3000u - TipMessages::FadeOutFromMs);
    int x = 0, y = 0;
    tips.GetScreenPosition(tips.GetTips().front(), View, x, y);
    EXPECT_EQ(x, 10 * 32 + 16 + 4 - 120);
    EXPECT_EQ(y, 4 + 7 * 32 - 75);
    // Only the first tip is on the player's floor: its title and text are centred on the box.
    std::vector<DrawnText> drawn =
        Drawn([&] { tips.Draw(View, *window.window.GetGraphics(), nullptr, Font(), 3100); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (DrawnText{"Welcome", x + 120 - 24, y + 5}));
    Drawn([&] { tips.Draw(View, *window.window.GetGraphics(), nullptr, Font(), 3500); });
    ASSERT_EQ(tips.GetTips().size(), 1u) << "the older tip is gone half a second after the new one came";
    // The second tip is on another floor yet takes presses: on its box, on its close button.
    EXPECT_FALSE(tips.OnPress(x - 1, y, View, 4000));
    EXPECT_TRUE(tips.OnPress(x + 10, y + 10, View, 4000));
    EXPECT_EQ(tips.GetTips().front().start, 3000u);
    EXPECT_TRUE(tips.OnPress(x + 110, y + 45, View, 4000));
    EXPECT_EQ(tips.GetTips().front().start, 4000u - TipMessages::FadeOutFromMs);
}

// A tip is drawn clipped to the view: where its box reaches past the view's edge, the press is
// not the tip's.
TEST_F(ScreenTextsTest, ATipTakesPressesOnlyInsideTheView) {
    TipMessages tips;
    // One square below the view's top left: the box reaches from (-100, -39) to (141, 27), its
    // close button from (4, 1) to (36, 20).
    tips.Add({"", "Welcome", "Walk with the arrows.", 100, 201, 7, 0}, 1000);
    struct Case {
        const char* name;
        int x;
        int y;
        bool taken;
        bool closed;
    };
    const Case cases[] = {
        {"left of the view", 2, 10, false, false},
        {"the close button above the view", 10, 2, false, false},
        {"the close button inside the view", 10, 10, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tips.OnPress(c.x, c.y, View, 2000), c.taken) << c.name;
        EXPECT_EQ(tips.GetTips().front().start != 1000u, c.closed) << c.name;
    }
}

// The protocol hands every tip over in one record it fills again: a full list keeps the newest
// MaxTips in order, each whole, and each chat line is its own tip's.
TEST(TipMessages, AFloodKeepsTheNewestTipsWholeFromOneReusedRecord) {
    TipMessages tips;
    std::vector<std::string> chat;
    tips.toChat = [&](ChatMessage&& m) { chat.push_back(m.sender + "|" + m.text); };
    TipMessage record;
    const int sent = static_cast<int>(TipMessages::MaxTips) + 3;
    for (int i = 0; i < sent; ++i) {
        record.firstText = "first " + std::to_string(i);
        record.title = "Title " + std::to_string(i);
        record.text = "a text long enough to need its own room, number " + std::to_string(i);
        record.x = 100 + i;
        record.y = 200;
        record.floor = 7;
        tips.Add(std::move(record), 1000 + static_cast<uint32_t>(i));
    }
    ASSERT_EQ(tips.GetTips().size(), TipMessages::MaxTips);
    int i = sent - static_cast<int>(TipMessages::MaxTips);
    for (const TipMessage& tip : tips.GetTips()) {
        EXPECT_EQ(tip.firstText, "first " + std::to_string(i));
        EXPECT_EQ(tip.title, "Title " + std::to_string(i));
        EXPECT_EQ(tip.text, "a text long enough to need its own room, number " + std::to_string(i));
        EXPECT_EQ(tip.x, 100 + i);
        EXPECT_EQ(tip.start, i == sent - 1 ? 1000u + i : 1000u + (sent - 1) - TipMessages::FadeOutFromMs);
        ++i;
    }
    ASSERT_EQ(chat.size(), static_cast<size_t>(sent));
    EXPECT_EQ(chat.front(), "Tip Message|Title 0 a text long enough to need its own room, number 0");
    EXPECT_EQ(chat.back(), "Tip Message|Title " + std::to_string(sent - 1) +
                               " a text long enough to need its own room, number " + std::to_string(sent - 1));
}

// A floating text and a tip keep their first bytes only: each is measured and drawn every frame it
// lives, where a server could send 64 KiB of it.
TEST(MapTexts, FloatingTextsAndTipsKeepTheirFirstBytes) {
    AnimatedTexts texts;
    for (size_t i = 0; i <= AnimatedTexts::MaxTexts; ++i)
        texts.Add(100, 200, 1, std::string(100000, 'x'), 1000);
    EXPECT_TRUE(std::all_of(texts.GetTexts().begin(), texts.GetTexts().end(), [](const AnimatedText& text) {
        return text.text.size() == AnimatedTexts::MaxTextLength;
    }));
    TipMessages tips;
    TipMessage tip;
    tip.title = std::string(100000, 't');
    tip.text = std::string(100000, 'x');
    tips.Add(std::move(tip), 1000);
    ASSERT_EQ(tips.GetTips().size(), 1u);
    EXPECT_EQ(tips.GetTips().front().title.size(), TipMessages::MaxTextLength);
    EXPECT_EQ(tips.GetTips().front().text.size(), TipMessages::MaxTextLength);
}

TEST_F(ScreenTextsTest, ColourCodesCutShortAtTheEndDrawSafely) {
    const std::string cut = std::string(1, char(SetColourCode)) + "\x10";
    AnimatedTexts texts;
    texts.Add(105, 205, 1, "12" + cut, 1000);
    TipMessages tips;
    std::vector<std::string> chat;
    tips.toChat = [&](const ChatMessage& m) { chat.push_back(m.text); };
    tips.Add({"", "Title" + cut, "Text" + cut, 105, 205, 7, 0}, 1000);
    SpeechBubbles speech;
    speech.Add({105, 205, 7}, "Orc" + cut, "grr" + cut, false, 1000);
    std::vector<DrawnText> drawn = Drawn([&] {
        texts.Draw(View, *window.window.GetGraphics(), Font(), Font(), 1500);
        tips.Draw(View, *window.window.GetGraphics(), nullptr, Font(), 1500);
        speech.Draw(View, Font(), *window.window.GetGraphics(), nullptr, 1500);
    });
    std::vector<std::string> shown;
    for (const DrawnText& text : drawn)
        shown.push_back(text.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"12", "Title", "Text", "grr", "grr", "Orc", "Orc"}));
    EXPECT_EQ(chat, std::vector<std::string>{"Title Text" + cut}) << "the chat drops the cut code itself";
}
