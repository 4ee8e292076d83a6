// The chat without a game: a test window holding the chat's tab group, and hooks that record
// where each message went.
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/TextPiece.h"
#include "gamescreen/ChatSystem.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The time the rig's localTime hook gives, as the chat writes it before a routed line. The hint in
// a private tab carries no stamp.
const std::string Stamp = "[12:04:05] ";
// A colour code followed by its four bytes, which the chat puts before a channel's name when the
// line lands in Main instead.
const std::string Gold = {char(SetColourCode), char(220), char(200), char(70), char(255)};

// One line of a text box with the colour wrapped around it. The colour stays 0 for a line that has
// no such wrapping. The defaulted comparison lets whole vectors be compared.
struct Line {
    std::string text;
    uint32_t colour = 0;
    bool operator==(const Line&) const = default;
};

// GoogleTest prints a failed comparison through this. The stream is set back to decimal so that
// later numbers print as usual.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << '"' << line.text << "\" 0x" << std::hex << line.colour << std::dec;
}

// Everything outside the chat's text boxes that routing reached.
struct Reached {
    // Broadcasts and announcements share `centred`, and the hooks put "orange " or "green " before
    // the text to tell them apart.
    std::vector<std::string> status, statusLines, centred, speech, itemLibrary, talks;
    // Holds the last state reported for each channel name: true for open, false for closed. A name
    // missing from the map was never reported.
    std::map<std::string, bool> recorded;
};

// A real ChatSystem in a test window, with hooks that write into `reached` or answer from the
// rig's own fields. The hooks capture `this`, so a rig must stay where it was built and can't be
// copied or moved.
struct ChatRig {
    // The chat is built before this body runs, but it needs the tab group and input line in the
    // window before the first channel opens. The ids must be set for it to find them there. Main
    // is opened first and so becomes the selected channel, which the tests rely on.
    ChatRig() {
        group->id = ChatSystem::TabGroupId;
        window.gui.AddControl(group, true);
        input->id = ChatSystem::InputLineId;
        window.gui.AddControl(input, true);
        for (const char* name : {"Main", "NPC", "Log"})
            chat.OpenChannel(ChatChannel::ServerType, name);
    }

    // The hooks read the rig's fields when they are called, not when they are made, so a test can
    // change `autoOpen` or `loot` after the rig is built.
    ChatHooks Hooks() {
        ChatHooks hooks;
        hooks.window = [this] { return &window.window; };
        hooks.isIgnored = [this](const std::string& name) { return ignored.count(name) > 0; };
        hooks.toItemLibrary = [this](const std::string& text) {
            reached.itemLibrary.push_back(text);
            return true;
        };
        // Talk from this name gets the own-talk colour, and a private line from it stays off the
        // status line.
        hooks.ownName = [] { return std::string("Rin"); };
        // Speech needs a creature to hang on. A sender outside these three names, such as "Ghost",
        // is found nowhere, and its talk stays in the chat.
        hooks.findCreature = [](const std::string& name) -> std::optional<Position> {
            if (name == "Rin" || name == "Orc" || name == "Sage")
                return Position{100, 200, 7};
            return std::nullopt;
        };
        hooks.addSpeech = [this](Position, const std::string& name, const std::string& text) {
            reached.speech.push_back(name + ": " + text);
        };
        hooks.showStatus = [this](const std::string& text) { reached.status.push_back(text); };
        hooks.addStatusLine = [this](const std::string& text) { reached.statusLines.push_back(text); };
        hooks.showBroadcast = [this](const std::string& text) { reached.centred.push_back("orange " + text); };
        hooks.showAnnouncement = [this](const std::string& text) { reached.centred.push_back("green " + text); };
        hooks.sendTalk = [this](const std::string& text) { reached.talks.push_back(text); };
        hooks.recordChannel = [this](const std::string& name, bool open) { reached.recorded[name] = open; };
        hooks.autoOpenTab = [this] { return autoOpen; };
        hooks.lootMessageDisplay = [this] { return loot; };
        hooks.clearInputLine = [this] { input->SetText(""); };
        // A fixed time keeps the stamps predictable. The fields not set here are zero.
        hooks.localTime = [] {
            std::tm time{};
            time.tm_hour = 12;
            time.tm_min = 4;
            time.tm_sec = 5;
            return time;
        };
        return hooks;
    }

    // The lines of a channel's text box with their colours.
    std::vector<Line> Lines(const std::string& name) {
        std::vector<Line> lines;
        // The search doesn't stop at the first match, so channels of two types with the same name
        // give their lines in one list.
        for (const auto& channel : chat.GetChannels()) {
            if (channel->name != name)
                continue;
            std::string text = channel->text->GetText();
            size_t at = 0;
            // A line counts once its newline is there, and text after the last newline is left
            // out.
            for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
                std::string raw = text.substr(at, end - at);
                Line line;
                // A line wrapped whole in a colour starts with a colour code and ends with the
                // character that returns to the start colour. Both are stripped, while codes
                // inside the line, such as the one before a channel's name, stay in the text.
                if (raw.size() >= ColourCodeLength + 1 && raw[0] == char(SetColourCode) && raw.back() == char(StartColourCode)) {
                    // The colour has to be read before the next statement cuts its code away.
                    line.colour = PieceColour(raw, PieceAt(raw, 0));
                    raw = raw.substr(ColourCodeLength, raw.size() - ColourCodeLength - 1);
                }
                line.text = raw;
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Gives type and name in the order the channels are held: "2 Main" for a server channel, "1
    // Orc" for a private one.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& channel : chat.GetChannels())
            names.push_back(std::to_string(channel->type) + " " + channel->name);
        return names;
    }

    std::string Active() {
        ChatChannel* active = chat.GetActiveChannel();
        return active ? active->name : "";
    }

    GuiTestWindow window;
    GUITabgroup* group = new GUITabgroup();
    GUITextbox* input = new GUITextbox();
    Reached reached;
    std::set<std::string> ignored{"Pest"};
    bool autoOpen = true;
    int loot = 1;
    // Declared last, so the members its hooks use are built before the chat and destroyed after
    // it.
    ChatSystem chat{Hooks()};
};

} // namespace

// Sends one message per row into a fresh rig and compares every place it could have reached. A row
// therefore also states where the message must not go: an empty list means that nothing arrived
// there.
TEST(ChatSystemTest, RoutesEachMessageByTypeChannelAndOptions) {
    const std::string hint = ChatSystem::IgnoreHint;
    // These sit on either side of the status line's limit. The 55 characters are shown whole,
    // while 56 become the first 55 and " [...]". The chat line itself keeps the full text in both
    // cases.
    const std::string text56(56, 'x');
    const std::string text55(55, 'y');
    struct Case {
        const char* name;
        ChatMessage message;
        // When off, a line for an unopened channel goes to Main. Talk is then marked with the
        // channel's name and may be spoken, while a private line gets no mark.
        bool autoOpen = true;
        // Where loot lines go: 0 nowhere, 1 to the chat and the status line, 2 to the chat, 3 to
        // the status line. Other server lines ignore it, so "You advanced." reaches both places
        // even with 3.
        int loot = 1;
        // Channels the message is expected to open, listed after the three the rig starts with.
        std::vector<std::string> channelsAfter;
        // The one channel expected to hold `lines`. When empty, no channel may have gained a line.
        std::string tab;
        std::vector<Line> lines;
        std::vector<std::string> statusLines, status, centred, speech;
        // Opening a tab for a message doesn't select it, so Main stays active except in the rows
        // for the NPC channel.
        std::string active = "Main";
    } cases[] = {
        {"own talk in Main speaks", {"Rin", "Main", ChatTalk, "hello"}, true, 1, {},
         "Main", {{Stamp + "Rin: hello", ChatSystem::OwnTalkColor}}, {}, {}, {}, {"Rin: hello"}, "Main"},
        {"other talk in Main speaks", {"Orc", "Main", ChatTalk, "grr"}, true, 1, {},
         "Main", {{Stamp + "Orc: grr", ChatSystem::TalkColor}}, {}, {}, {}, {"Orc: grr"}, "Main"},
        {"talk without a creature has no speech", {"Ghost", "Main", ChatTalk, "boo"}, true, 1, {},
         "Main", {{Stamp + "Ghost: boo", ChatSystem::TalkColor}}, {}, {}, {}, {}, "Main"},
        {"talk in an unopened channel opens it", {"Orc", "Trade", ChatTalk, "sell"}, true, 1, {"2 Trade"},
         "Trade", {{Stamp + "Orc: sell", ChatSystem::TalkColor}}, {}, {}, {}, {}, "Main"},
        {"talk in an unopened channel without auto-open lands in Main with the channel's name",
         {"Orc", "Trade", ChatTalk, "sell"}, false, 1, {},
         "Main", {{Stamp + Gold + "[Trade] " + char(StartColourCode) + "Orc: sell", ChatSystem::TalkColor}}, {}, {}, {},
         {"Orc: sell"}, "Main"},
        {"NPC greeting has no speech and selects NPC", {"Sage", "NPC", ChatTalk, "hi"}, false, 1, {},
         "NPC", {{Stamp + "Sage: hi", ChatSystem::TalkColor}}, {}, {}, {}, {}, "NPC"},
        {"NPC lines speak", {"Sage", "NPC", ChatTalk, "Welcome."}, true, 1, {},
         "NPC", {{Stamp + "Sage: Welcome.", ChatSystem::TalkColor}}, {}, {}, {}, {"Sage: Welcome."}, "NPC"},
        {"broadcast in Main", {"", "Main", ChatBroadcast, "Restart soon"}, true, 1, {},
         "Main", {{Stamp + "Broadcast: Restart soon", ChatSystem::BroadcastColor}}, {}, {}, {"orange Restart soon"}, {}, "Main"},
        {"broadcast for another channel adds nothing", {"", "Trade", ChatBroadcast, "x"}, true, 1, {"2 Trade"}, {}, {}, {}, {}, {}, {}, "Main"},
        {"status text", {"", "Main", ChatStatusText, "Sorry."}, true, 1, {}, "", {}, {}, {"Sorry."}, {}, {}, "Main"},
        {"plain line", {"", "Main", ChatPlain, "Saved."}, true, 1, {},
         "Main", {{Stamp + "Saved.", ChatSystem::PlainColor}}, {}, {}, {}, {}, "Main"},
        {"private from another opens a tab with the hint", {"Orc", "Orc", ChatPrivate, "psst"}, true, 1, {"1 Orc"},
         "Orc", {{hint, ChatSystem::SystemColor}, {Stamp + "Orc: psst", ChatSystem::PrivateColor}}, {"Orc: psst"}, {}, {}, {}, "Main"},
        {"own private line", {"Rin", "Orc", ChatPrivate, "hey"}, true, 1, {"1 Orc"},
         "Orc", {{hint, ChatSystem::SystemColor}, {Stamp + "Rin: hey", ChatSystem::PlainColor}}, {}, {}, {}, {}, "Main"},
        {"private without auto-open lands in Main unmarked", {"Orc", "Orc", ChatPrivate, "psst"}, false, 1, {},
         "Main", {{Stamp + "Orc: psst", ChatSystem::PrivateColor}}, {"Orc: psst"}, {}, {}, {}, "Main"},
        {"a long private line is cut on the status line", {"Orc", "Orc", ChatPrivate, text56}, false, 1, {},
         "Main", {{Stamp + "Orc: " + text56, ChatSystem::PrivateColor}}, {"Orc: " + std::string(55, 'x') + " [...]"}, {}, {}, {}, "Main"},
        {"55 characters are not cut", {"Orc", "Orc", ChatPrivate, text55}, false, 1, {},
         "Main", {{Stamp + "Orc: " + text55, ChatSystem::PrivateColor}}, {"Orc: " + text55}, {}, {}, {}, "Main"},
        {"server line", {"", "Main", ChatServerLine, "You advanced."}, true, 3, {},
         "Main", {{Stamp + "You advanced.", ChatSystem::ServerLineColor}}, {"You advanced."}, {}, {}, {}, "Main"},
        {"loot shown both ways", {"", "Main", ChatServerLine, "Orc dropped a sword."}, true, 1, {},
         "Main", {{Stamp + "Orc dropped a sword.", ChatSystem::ServerLineColor}}, {"Orc dropped a sword."}, {}, {}, {}, "Main"},
        {"loot in the chat only", {"", "Main", ChatServerLine, "You picked up a coin."}, true, 2, {},
         "Main", {{Stamp + "You picked up a coin.", ChatSystem::ServerLineColor}}, {}, {}, {}, {}, "Main"},
        {"loot on the status line only", {"", "Main", ChatServerLine, "You picked up a coin."}, true, 3, {},
         "", {}, {"You picked up a coin."}, {}, {}, {}, "Main"},
        {"loot shown nowhere", {"", "Main", ChatServerLine, "You picked up a coin."}, true, 0, {}, {}, {}, {}, {}, {}, {}, "Main"},
        {"broadcast text", {"", "Main", ChatBroadcastText, "Raid!"}, true, 1, {}, "", {}, {}, {}, {"orange Raid!"}, {}, "Main"},
        {"system line with a sender", {"Tip Message", "Main", ChatSystemLine, "Hello"}, true, 1, {},
         "Main", {{Stamp + "Tip Message: Hello", ChatSystem::SystemColor}}, {}, {}, {}, {}, "Main"},
        {"system line without a sender", {"", "Main", ChatSystemLine, "Hello"}, true, 1, {},
         "Main", {{Stamp + "Hello", ChatSystem::SystemColor}}, {}, {}, {}, {}, "Main"},
        {"announcement", {"", "Main", ChatAnnouncement, "Event"}, true, 1, {},
         "Main", {{Stamp + "Announcement: Event", ChatSystem::AnnouncementColor}}, {}, {}, {"green Event"}, {}, "Main"},
        {"another type opens its channel and adds no line", {"Orc", "Elsewhere", 10, "x"}, true, 1, {"2 Elsewhere"},
         {}, {}, {}, {}, {}, {}, "Main"},
        {"ignored sender, private", {"Pest", "Pest", ChatPrivate, "buy gold"}, true, 1, {}, {}, {}, {}, {}, {}, {}, "Main"},
        {"ignored sender, Main", {"Pest", "Main", ChatTalk, "buy gold"}, true, 1, {}, {}, {}, {}, {}, {}, {}, "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatRig rig;
        rig.autoOpen = c.autoOpen;
        rig.loot = c.loot;
        rig.chat.AddMessage(c.message);
        std::vector<std::string> names = {"2 Main", "2 NPC", "2 Log"};
        names.insert(names.end(), c.channelsAfter.begin(), c.channelsAfter.end());
        EXPECT_EQ(rig.Names(), names);
        // Every channel is read, not just the expected one, so a line that also lands in a second
        // tab fails the row.
        for (const auto& channel : rig.chat.GetChannels())
            EXPECT_EQ(rig.Lines(channel->name), channel->name == c.tab ? c.lines : std::vector<Line>{}) << channel->name;
        EXPECT_EQ(rig.reached.statusLines, c.statusLines);
        EXPECT_EQ(rig.reached.status, c.status);
        EXPECT_EQ(rig.reached.centred, c.centred);
        EXPECT_EQ(rig.reached.speech, c.speech);
        EXPECT_EQ(rig.Active(), c.active);
    }
}

TEST(ChatSystemTest, ItemLibraryTextsAndRecordedChannels) {
    ChatRig rig;
    // The channel name "_Item" sends the text to the item library hook. No channel of that name is
    // opened, as the unchanged names below show.
    rig.chat.AddMessage({"", "_Item", ChatServerLine, "Sold for 10 gold."});
    EXPECT_EQ(rig.reached.itemLibrary, std::vector<std::string>{"Sold for 10 gold."});
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"2 Main", "2 NPC", "2 Log"}));
    // Server channels are recorded as open; private ones are not; closing records them closed.
    EXPECT_EQ(rig.reached.recorded, (std::map<std::string, bool>{{"Main", true}, {"NPC", true}, {"Log", true}}));
    rig.chat.AddMessage({"Orc", "Orc", ChatPrivate, "psst"});
    rig.chat.AddMessage({"Orc", "Orc", ChatPrivate, "again"});
    // The hint and the two private lines make three.
    EXPECT_EQ(rig.Lines("Orc").size(), 3u) << "the hint comes once";
    EXPECT_EQ(rig.reached.recorded.count("Orc"), 0u);
    rig.chat.OpenChannel(ChatChannel::ServerType, "Trade");
    EXPECT_TRUE(rig.chat.CloseChannel(ChatChannel::ServerType, "Trade"));
    EXPECT_FALSE(rig.reached.recorded["Trade"]);
    // The channel went with the first call, so there is nothing left to close and the result is
    // false.
    EXPECT_FALSE(rig.chat.CloseChannel(ChatChannel::ServerType, "Trade"));
}

TEST(ChatSystemTest, ClosingByNameTakesTheFirstOfAnyTypeAndReturnsToMain) {
    ChatRig rig;
    // Opened before the server channel of the same name, so it comes first in the list and is the
    // one closed, although the call below asks for the server type.
    rig.chat.OpenChannel(ChatChannel::PrivateType, "Orc");
    rig.chat.OpenChannel(ChatChannel::ServerType, "Orc");
    rig.chat.SelectChannel(rig.chat.FindChannel(ChatChannel::PrivateType, "Orc"));
    EXPECT_EQ(rig.Active(), "Orc");
    EXPECT_TRUE(rig.chat.CloseChannel(ChatChannel::ServerType, "Orc"));
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"2 Main", "2 NPC", "2 Log", "2 Orc"}));
    EXPECT_EQ(rig.Active(), "Main");
    // Main, NPC, Log and the remaining Orc: the closed channel's tab left the group too.
    EXPECT_EQ(rig.group->GetTabs().size(), 4u);
    rig.chat.CloseAll();
    EXPECT_TRUE(rig.chat.GetChannels().empty());
    // Ids keep growing over the program's life.
    rig.chat.OpenChannel(ChatChannel::ServerType, "Main");
    // Each channel takes two ids. Five were opened before this one, counting the three from the
    // rig, so its text box has the first id plus 2 * 5 + 1, which is 11 above it. Closed channels
    // don't give their ids back.
    EXPECT_EQ(rig.chat.GetChannels()[0]->text->id, ChatSystem::FirstChannelId + 2 * 5 + 1);
}

// The next game in the same program opens its channels in the tab group the last one left.
TEST(ChatSystemTest, AfterCloseAllTheFirstChannelOpenedIsSelected) {
    ChatRig rig;
    rig.chat.OpenChannel(ChatChannel::ServerType, "Trade");
    // A tab other than the first is selected before everything closes, so a selection left behind
    // in the group would show up below.
    rig.chat.SelectChannel(rig.chat.FindChannel(ChatChannel::ServerType, "Trade"));
    rig.chat.CloseAll();
    EXPECT_TRUE(rig.group->GetTabs().empty());
    // The group is drawn once while it has no tabs, as happens between two games.
    rig.window.gui.Draw();
    rig.chat.OpenChannel(ChatChannel::ServerType, "Main");
    rig.chat.OpenChannel(ChatChannel::ServerType, "Trade");
    // Opening Trade after Main must not take the selection away from Main.
    EXPECT_EQ(rig.Active(), "Main");
    rig.chat.SelectChannel(rig.chat.FindChannel(ChatChannel::ServerType, "Trade"));
    EXPECT_EQ(rig.Active(), "Trade");
}

TEST(ChatSystemTest, TabAndShiftTabWrapAndSelectingTheLogEmptiesTheInputLine) {
    ChatRig rig;
    rig.input->SetText("half typed");
    // The order is Main, NPC, Log. Stepping back from Main wraps round to Log, which empties the
    // input line through the clearInputLine hook.
    rig.chat.PreviousChannel();
    EXPECT_EQ(rig.Active(), "Log");
    EXPECT_EQ(rig.input->GetText(), "");
    // Log is the last tab, so the step forward wraps to Main.
    rig.chat.NextChannel();
    EXPECT_EQ(rig.Active(), "Main");
    rig.chat.NextChannel();
    EXPECT_EQ(rig.Active(), "NPC");
}

TEST(ChatSystemTest, UnreadTabsLightUpUntilSelected) {
    ChatRig rig;
    // Brings the text boxes in line with the selection: the box of the selected channel is shown
    // and the others are hidden.
    rig.chat.UpdateTabs();
    ChatChannel* npc = rig.chat.FindChannel(ChatChannel::ServerType, "NPC");
    ChatChannel* main = rig.chat.FindChannel(ChatChannel::ServerType, "Main");
    EXPECT_TRUE(npc->text->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(main->text->HasFlag(GUIControlFlag::Hidden));
    rig.chat.AddMessage({"", "Log", ChatPlain, "noted"});
    ChatChannel* log = rig.chat.FindChannel(ChatChannel::ServerType, "Log");
    EXPECT_EQ(log->tab->textColor, ChatChannel::UnreadTitleColor);
    // The update runs again to show that it keeps the unread colour, which goes when the tab is
    // selected.
    rig.chat.UpdateTabs();
    EXPECT_EQ(log->tab->textColor, ChatChannel::UnreadTitleColor);
    rig.chat.SelectChannel(log);
    EXPECT_EQ(log->tab->textColor, ChatChannel::SelectedTitleColor);
    EXPECT_FALSE(log->text->HasFlag(GUIControlFlag::Hidden));
    rig.chat.SelectChannel(main);
    // Log has been read and left by now, so the update gives it the plain unselected colour rather
    // than the unread one.
    rig.chat.UpdateTabs();
    EXPECT_EQ(log->tab->textColor, ChatChannel::UnselectedTitleColor);
    EXPECT_TRUE(log->text->HasFlag(GUIControlFlag::Hidden));
}

TEST(ChatSystemTest, AChannelOpenedBesideTheSelectedOneIsHiddenAtOnce) {
    ChatRig rig;
    // The line opens its own channel, and no tab update or drawing happens before the checks.
    // Without hiding at that moment, two text boxes would show in the same place for a frame.
    rig.chat.AddMessage({"Herald", "Flood", ChatPlain, "news"});
    ChatChannel* flood = rig.chat.FindChannel(ChatChannel::ServerType, "Flood");
    ASSERT_EQ(flood->name, "Flood");
    EXPECT_EQ(rig.Active(), "Main");
    EXPECT_TRUE(flood->text->HasFlag(GUIControlFlag::Hidden)) << "before the next frame's tab update";
    EXPECT_TRUE(rig.chat.FindChannel(ChatChannel::ServerType, "NPC")->text->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(
        rig.chat.FindChannel(ChatChannel::ServerType, "Main")->text->HasFlag(GUIControlFlag::Hidden));
    rig.chat.SelectChannel(flood);
    EXPECT_FALSE(flood->text->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(rig.Lines("Flood").size(), 1u);
}

TEST(ChatSystemTest, HistoryKeepsThirtyAndStepsBackAsFarAsItWent) {
    ChatRig rig;
    ChatChannel& main = *rig.chat.FindChannel(ChatChannel::ServerType, "Main");
    for (int i = 1; i <= 31; ++i)
        main.PushHistory("line " + std::to_string(i));
    EXPECT_EQ(main.history.size(), ChatChannel::MaxHistory);
    EXPECT_EQ(main.history.back(), "line 2");
    EXPECT_EQ(main.StepHistory(false), "line 31");
    EXPECT_EQ(main.StepHistory(false), "line 30");
    EXPECT_EQ(main.StepHistory(true), "line 31");
    EXPECT_EQ(main.StepHistory(true), "");
    EXPECT_EQ(main.StepHistory(true), "") << "the cursor stays at 0";
    for (int i = 0; i < 32; ++i)
        main.StepHistory(false);
    EXPECT_EQ(main.StepHistory(true), "") << "past the oldest";
    EXPECT_EQ(main.StepHistory(true), "line 2");
    // Pushing puts the cursor back to 0, so the next step to an older line gives the one just
    // added.
    main.PushHistory("new");
    EXPECT_EQ(main.StepHistory(false), "new");
}

TEST(ChatSystemTest, ChannelsOpenedByNewNamesAreCappedOldestFirst) {
    ChatRig rig;
    // Each new name opens a private channel of its own, far more than the cap allows.
    for (int i = 0; i < 200; ++i)
        rig.chat.AddMessage({"Spammer" + std::to_string(i), "Spammer" + std::to_string(i), ChatPrivate, "x"});
    const auto& channels = rig.chat.GetChannels();
    EXPECT_EQ(channels.size(), ChatSystem::MaxChannels);
    EXPECT_EQ(rig.Names()[0], "2 Main");
    EXPECT_EQ(rig.Names()[1], "2 NPC");
    EXPECT_EQ(rig.Names()[2], "2 Log");
    // Main, NPC and Log are never dropped, though they are the oldest, and the newest senders fill
    // the rest. Spammer199 sits in the last slot, so slot k holds number 200 - MaxChannels + k,
    // here with k = 3.
    EXPECT_EQ(channels[3]->name, "Spammer" + std::to_string(200 - ChatSystem::MaxChannels + 3));
    EXPECT_EQ(channels.back()->name, "Spammer199");
    // A dropped channel must take its tab along, or the group would keep growing past the cap.
    EXPECT_EQ(rig.group->GetTabs().size(), ChatSystem::MaxChannels);
}

TEST(ChatSystemTest, TheCapDropsPrivateChannelsFirstAndKeepsJoinedChannelsSaved) {
    ChatRig rig;
    rig.chat.OpenChannel(ChatChannel::ServerType, "English");
    // This private channel is older than Trade and yet goes first, which is why it is missing from
    // the names below.
    rig.chat.AddMessage({"Orc", "Orc", ChatPrivate, "first"});
    rig.chat.OpenChannel(ChatChannel::ServerType, "Trade");
    // Trade is made active through the tab group itself, so the chat has to follow the group's
    // active tab when it chooses what to drop.
    rig.group->SetActiveTab(rig.chat.GetChannels().back()->tab);
    for (int i = 0; i < 200; ++i)
        rig.chat.AddMessage(
            {"Stranger" + std::to_string(i), "Stranger" + std::to_string(i), ChatPrivate, "hi"});
    EXPECT_EQ(rig.chat.GetActiveChannelName(), "Trade") << "the tab the player reads stays";
    std::vector<std::string> names = rig.Names();
    EXPECT_EQ(names.size(), ChatSystem::MaxChannels);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"2 Main", "2 NPC", "2 Log", "2 English", "2 Trade"}));
    // Five kept channels come before the strangers, so slot 5 holds number 200 - MaxChannels + 5.
    EXPECT_EQ(names[5], "1 Stranger" + std::to_string(200 - ChatSystem::MaxChannels + 5));
    EXPECT_TRUE(rig.reached.recorded["English"]) << "joined again at the next login";
    EXPECT_TRUE(rig.reached.recorded["Trade"]);
    // With only joined channels left to drop, the oldest goes, and stays saved: the player did
    // not leave it.
    ChatRig joined;
    // Only server channels are opened here, so the cap finds no private one to drop. Room0 is the
    // first to go after the rig's own three.
    for (int i = 0; i < 100; ++i)
        joined.chat.OpenChannel(ChatChannel::ServerType, "Room" + std::to_string(i));
    EXPECT_EQ(joined.chat.GetChannels().size(), ChatSystem::MaxChannels);
    EXPECT_EQ(joined.Names()[3], "2 Room" + std::to_string(100 - ChatSystem::MaxChannels + 3));
    // Closing a channel by hand reports it closed through recordChannel. The cap reports nothing,
    // so the value from opening stays true.
    EXPECT_TRUE(joined.reached.recorded["Room0"]);
}

TEST(ChatSystemTest, ColourCodeCutShortAtTheEndReadsSafely) {
    ChatRig rig;
    // The colour code has one of its four bytes before the text ends. A reader that skips the full
    // length would run past the end or swallow the start of the next line.
    std::string cut = std::string("red ") + char(SetColourCode) + char(200);
    // The sender also ends in a bare colour code, which must not take ": " and the text after it
    // as its colour bytes.
    rig.chat.AddMessage({"Orc" + std::string(1, char(SetColourCode)), "Main", ChatTalk, cut});
    rig.chat.AddMessage({"", "Main", ChatPlain, "next"});
    std::vector<Line> lines = rig.Lines("Main");
    ASSERT_EQ(lines.size(), 2u);
    // The incomplete codes are gone from the sender and the text, and the characters around them
    // are kept.
    EXPECT_EQ(lines[0].text, Stamp + "Orc: red ");
    EXPECT_EQ(lines[1].text, Stamp + "next");
    // Cutting a private line for the status line never leaves half a code before " [...]".
    rig.autoOpen = false;
    // The code takes positions 53 to 57, so a plain cut at 55 would fall inside it. The cut moves
    // back to just before the code, which leaves the 53 letters.
    std::string coded = std::string(53, 'a') + char(SetColourCode) + "\x10\x20\x30\x40" + "tail";
    rig.chat.AddMessage({"Orc", "Orc", ChatPrivate, coded});
    EXPECT_EQ(rig.reached.statusLines.back(), "Orc: " + std::string(53, 'a') + " [...]");
}

TEST(ChatSystemTest, KeywordsOfTheNpcChannelAreSentAsLines) {
    ChatRig rig;
    // A fixed character width makes the layout, and with it the keyword's place, the same on every
    // machine.
    rig.window.UseFixedWidthFont(7);
    // The bytes \x03 and \x04 enclose the keyword.
    const std::string line = "Ask me about \x03trade\x04.";
    rig.chat.AddMessage({"", "Log", ChatPlain, line});
    // Log is selected, updated and drawn before the check, so its empty keyword list can't come
    // from a text box that was merely hidden.
    rig.chat.SelectChannel(rig.chat.FindChannel(ChatChannel::ServerType, "Log"));
    rig.chat.UpdateTabs();
    rig.window.gui.Draw();
    EXPECT_TRUE(rig.chat.FindChannel(ChatChannel::ServerType, "Log")->text->GetKeywords().empty());
    rig.chat.AddMessage({"", "NPC", ChatPlain, line});
    rig.chat.UpdateTabs();
    // Keyword rectangles come from the layout, so the text box has to be drawn before they are
    // read.
    rig.window.gui.Draw();
    const auto& keywords = rig.chat.FindChannel(ChatChannel::ServerType, "NPC")->text->GetKeywords();
    ASSERT_EQ(keywords.size(), 1u);
    // The middle of the keyword's rectangle, so rounding to whole pixels can't move the click off
    // the word.
    int x = static_cast<int>((keywords[0].x1 + keywords[0].x2) / 2);
    int y = static_cast<int>((keywords[0].y1 + keywords[0].y2) / 2);
    // The press and the release on the same spot make the click. What is sent is the word without
    // its enclosing bytes.
    rig.window.gui.OnMouseDown(x, y, 0);
    rig.window.gui.OnMouseUp(x, y, 0);
    EXPECT_EQ(rig.reached.talks, std::vector<std::string>{"trade"});
}

// Lines come whole (AddMessage) or read in place into the chat's own record (as the protocol
// reads them); a line of another type, which adds no line, waits its turn among them.
TEST(ChatSystemTest, AFloodOfLinesIsRoutedWithinAFrameBudgetAndQueuedWithinABound) {
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "whole");
        // A clock that stands still: only the count limits a frame here.
        FakeClock clock;
        ChatRig rig;
        auto add = [&](const std::string& text) {
            if (!inPlace) {
                rig.chat.AddMessage({"", "Main", ChatPlain, text});
                return;
            }
            // Assigns all four fields, so nothing remains of a line the record held earlier.
            rig.chat.LineToFill() = {"", "Main", ChatPlain, text};
            rig.chat.AddFilledLine();
        };
        // Starts a fresh budget, so the first lines below are routed as they arrive and the rest
        // have to wait.
        rig.chat.StartFrame();
        const int flood = ChatSystem::MaxMessagesPerFrame + static_cast<int>(ChatSystem::MaxQueuedMessages) + 10;
        for (int i = 0; i < flood; ++i)
            add(std::to_string(i));
        EXPECT_EQ(rig.Lines("Main").back().text, Stamp + std::to_string(ChatSystem::MaxMessagesPerFrame - 1));
        EXPECT_EQ(rig.chat.GetQueuedCount(), ChatSystem::MaxQueuedMessages) << "the oldest waiting lines went";
        // The next frame routes the oldest lines that waited, in order, as many as its budget.
        rig.chat.StartFrame();
        // The first line still waiting has the number budget + 10, and one budget's worth is
        // routed from there. With a budget of 5 that is 15 to 19, so the last line shown is 5 + 10
        // + 5 - 1 = 19.
        EXPECT_EQ(rig.Lines("Main").back().text, Stamp + std::to_string(ChatSystem::MaxMessagesPerFrame + 10 +
                                                                         ChatSystem::MaxMessagesPerFrame - 1));
        // Lines keep their order while others wait: a new one queues behind them.
        size_t waiting = rig.chat.GetQueuedCount();
        // Type 0 adds no line when its turn comes, but it still takes a place in the queue. The
        // frame just started has made room, so nothing is dropped and the count rises by one.
        rig.chat.AddMessage({"", "Main", 0, "no line"});
        EXPECT_EQ(rig.chat.GetQueuedCount(), waiting + 1);
        add("last");
        while (rig.chat.GetQueuedCount() > 0)
            rig.chat.StartFrame();
        EXPECT_EQ(rig.Lines("Main").back().text, Stamp + "last");
        // The line just before "last" is the end of the flood, so the queued message of type 0
        // left no trace between them.
        EXPECT_EQ(rig.Lines("Main")[rig.Lines("Main").size() - 2].text,
                  Stamp + std::to_string(flood - 1)) << "the other type added no line";
        // Leaving the game drops what waits.
        for (int i = 0; i < 2 * ChatSystem::MaxMessagesPerFrame; ++i)
            add("x");
        // Twice the budget was added just before, so some lines are certain to be waiting when the
        // chat closes.
        rig.chat.CloseAll();
        EXPECT_EQ(rig.chat.GetQueuedCount(), 0u);
    }
}

// A clock that moves a millisecond each time it is read, as if every reading followed a
// millisecond of work.
class BusyClock : public FakeClock {
public:
    // Moves the time on before reading it, so two readings in a row are never equal and any loop
    // that checks the clock runs out of time.
    int64_t SteadyNanoseconds() override {
        AdvanceMilliseconds(1);
        return FakeClock::SteadyNanoseconds();
    }
};

// Costly lines that waited are spread over frames by the time they take, not only by their
// count, in order.
TEST(ChatSystemTest, AFrameRoutesWaitingLinesOnlyForItsShareOfTime) {
    // Made before the rig, so it outlives the chat that reads the time.
    BusyClock clock;
    ChatRig rig;
    constexpr int Waiting = 100;
    const int flood = ChatSystem::MaxMessagesPerFrame + Waiting;
    rig.chat.StartFrame();
    for (int i = 0; i < flood; ++i)
        rig.chat.AddMessage({"", "Main", ChatPlain, std::to_string(i)});
    // Exactly 100 lines wait although the clock moved during the flood, so lines routed on arrival
    // are limited by their count alone. The time limit applies to lines that waited.
    ASSERT_EQ(rig.chat.GetQueuedCount(), static_cast<size_t>(Waiting));
    rig.chat.StartFrame();
    // The frame must route some of the waiting lines and leave others for later.
    EXPECT_GT(rig.chat.GetQueuedCount(), 0u);
    EXPECT_LT(rig.chat.GetQueuedCount(), static_cast<size_t>(Waiting));
    std::string before = rig.Lines("Main").back().text;
    int frames = 1;
    // The limit on frames ends the loop even if a frame routes nothing, so a stuck queue fails the
    // checks instead of hanging the test.
    for (; rig.chat.GetQueuedCount() > 0 && frames < Waiting; ++frames) {
        rig.chat.StartFrame();
        // Every frame must make progress, however short its time, or a queue of costly lines would
        // never empty.
        EXPECT_NE(rig.Lines("Main").back().text, before);
        before = rig.Lines("Main").back().text;
    }
    EXPECT_GT(frames, 2);
    // The newest line comes out last, so spreading the lines over frames kept their end in place.
    EXPECT_EQ(rig.Lines("Main").back().text, Stamp + std::to_string(flood - 1));
}

TEST(ChatSystemTest, EachLineIsStampedWithTheLocalTime) {
    // Numbers are padded to two places but not checked or wrapped: 60 stays 60, 100 takes three
    // characters and -1 already fills two. The stamp must therefore not rely on a fixed length.
    struct Case {
        int hour, minute, second;
        const char* stamp;
    } cases[] = {
        {0, 0, 0, "[00:00:00] "},   {23, 59, 59, "[23:59:59] "}, {9, 5, 7, "[09:05:07] "},
        {7, 60, 60, "[07:60:60] "}, {100, -1, 7, "[100:-1:07] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        ChatRig rig;
        // Replaces the rig's fixed time after the chat is built, which works because the chat asks
        // the hook for each line. The row is captured by copy.
        rig.chat.hooks.localTime = [c] {
            std::tm time{};
            time.tm_hour = c.hour;
            time.tm_min = c.minute;
            time.tm_sec = c.second;
            return time;
        };
        rig.chat.AddMessage(ChatMessage{"", "Main", ChatPlain, "hello"});
        std::vector<Line> lines = rig.Lines("Main");
        // Stops the test here if no line arrived, since back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, std::string(c.stamp) + "hello");
    }
}
