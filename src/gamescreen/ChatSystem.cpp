// The chat: routing of every chat line (AddMessage), the channels and their tabs, switching.
//   routing   AddMessage, Route, Stamp
//   channels  OpenChannel, CloseChannel, CloseAll, FindChannel, the cap on opened channels
//   tabs      GetActiveChannel, SelectChannel, NextChannel, PreviousChannel, UpdateTabs, layout
#include "gamescreen/ChatSystem.h"

#include "engine/KWindow.h"
#include "engine/TextPiece.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "platform/SystemClock.h"
#include "protocol/ChatChannelNames.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Loot display modes: 1 chat and status line, 2 chat only, 3 status line only.
constexpr int LootBoth = 1;
constexpr int LootChatOnly = 2;
constexpr int LootStatusOnly = 3;
// The name of an unopened channel leads its line in gold when tabs are not opened on their own.
const std::string ChannelPrefixColour = {char(SetColourCode), char(220), char(200), char(70), char(255)};
// A server text for the open item library, not for any channel.
constexpr const char* ItemLibraryChannel = "_Item";
// An NPC's greeting shows in the chat only, never as speech.
constexpr const char* Greeting = "hi";

// Goes by the wording alone: the phrase must stand inside the text with a space on both sides, so
// "dropped" as the first word does not count.
bool IsLoot(const std::string& text) {
    return text.find(" dropped ") != std::string::npos || text.find(" picked up ") != std::string::npos;
}

// These channels are never picked when the cap on open channels makes room.
bool IsFixed(const std::string& name) {
    return name == ChannelMain || name == ChannelNpc || name == ChannelLog;
}

// An empty hook is skipped and a hook's answer is discarded, so the hooks whose answer matters are
// tested where they are asked.
template <class Hook, class... Args> void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

// The instance is never deleted, so its destructor does not run at program exit, when the GUI may
// already be gone.
ChatSystem* ChatSystem::Instance() {
    static ChatSystem* instance = new ChatSystem(ChatHooks{});
    return instance;
}

ChatSystem::ChatSystem(ChatHooks hooks) : hooks(std::move(hooks)) {}

void ChatSystem::AddServerLine(const std::string& text) {
    AddMessage({"Server", ChannelMain, ChatServerLine, text});
}

ChatHooks ChatSystem::SetHooks(ChatHooks wired) {
    return std::exchange(hooks, std::move(wired));
}

ChatSystem::~ChatSystem() = default;

// A line also waits when the budget has room but older lines are still queued; routing it at once
// would show it ahead of them. With an empty queue, the 257th line of a frame is the first to
// wait.
void ChatSystem::AddMessage(ChatMessage&& received) {
    if (!queued.Empty() || routedThisFrame >= MaxMessagesPerFrame) {
        queued.Push(std::move(received));
        return;
    }
    Deliver(received);
}

// Back gives the same record LineToFill handed out, provided no other line was pushed and the
// queue was not cleared in between. A line routed at once is read in place and never pushed, so
// the next line reuses its record.
void ChatSystem::AddFilledLine() {
    const ChatMessage& filled = queued.Back();
    if (!queued.Empty() || routedThisFrame >= MaxMessagesPerFrame) {
        queued.PushBack();
        return;
    }
    Deliver(filled);
}

// Lines routed here use up the same count as those that arrive later in the frame: after 100
// waiting lines, 156 new ones can still be routed directly, provided the queue ran empty.
void ChatSystem::StartFrame() {
    routedThisFrame = 0;
    int64_t deadline = UnheldSteadyNanoseconds() + FrameBudgetNanoseconds;
    // Kept outside the loop because PopInto swaps: the strings of the line just routed go back
    // into the ring and their room is used again.
    ChatMessage next;
    // The clock is read before each line, so a line that has begun is finished even when it runs
    // past the deadline.
    while (!queued.Empty() && routedThisFrame < MaxMessagesPerFrame && UnheldSteadyNanoseconds() < deadline) {
        queued.PopInto(next);
        Deliver(next);
    }
}

// The line is counted before any check, so ignored lines use up the frame's budget too. The
// cleaned copy also keeps the line intact if a hook adds another line while this one is being
// routed.
void ChatSystem::Deliver(const ChatMessage& received) {
    ++routedThisFrame;
    // A colour code cut short by the end of a server text would swallow what follows it.
    ChatMessage message{WithoutCutColourCode(received.sender), received.channel, received.type,
                        WithoutCutColourCode(received.text)};
    // Asked before the channel lookup, so that an ignored sender cannot open a tab.
    if (hooks.isIgnored && hooks.isIgnored(message.sender))
        return;
    // Only a line without a sender is taken; one with a sender goes on as an ordinary channel
    // line. The line ends here whether or not the library took it.
    if (message.sender.empty() && message.channel == ItemLibraryChannel) {
        Call(hooks.toItemLibrary, message.text);
        return;
    }
    std::string stream = Stamp();
    // Every type but a private line is looked up as a server channel, the client's own lines
    // included.
    int wanted = message.type == ChatPrivate ? ChatChannel::PrivateType : ChatChannel::ServerType;
    ChatChannel* channel = FindChannel(wanted, message.channel);
    // FindChannel answers "Main" when nothing matches, so only the name tells a real match from
    // that fallback.
    if (!channel || channel->name != message.channel) {
        bool autoOpen = !hooks.autoOpenTab || hooks.autoOpenTab();
        if (message.channel != ChannelNpc && !autoOpen) {
            // With tabs not opening on their own, a line for an unopened "Trade" shows in "Main"
            // as "[12:34:56] [Trade] " and its text. A private line gets no prefix.
            if (message.type != ChatPrivate)
                stream += ChannelPrefixColour + "[" + message.channel + "] " + char(StartColourCode);
        } else {
            OpenChannel(wanted, message.channel);
            // Looked up again because OpenChannel hands out no channel and opens none without a
            // window; the answer may then still be "Main" or null.
            channel = FindChannel(wanted, message.channel);
            if (channel && message.type == ChatPrivate)
                channel->AddLine(IgnoreHint, Color::FromValue(SystemColor), true);
            if (channel && message.channel == ChannelNpc)
                SelectChannel(channel);
        }
    }
    if (!channel)
        return;
    Route(message, *channel, stream);
    // Each line for the NPC channel brings its tab forward, even if the player has moved to
    // another; SelectChannel does nothing when it is already active.
    if (channel->name == ChannelNpc)
        SelectChannel(channel);
}

// The time stamp and channel prefix come in `stream` and go only into chat lines; the hooks for
// speech, status and broadcasts get the text without them.
void ChatSystem::Route(const ChatMessage& message, ChatChannel& channel, const std::string& stream) {
    auto line = [&](const std::string& text, uint32_t color) { channel.AddLine(text, Color::FromValue(color), true); };
    // This asks about the channel that shows the line, not the one it was sent to, so a line that
    // fell back to "Main" counts as being in it.
    bool inMain = channel.name == ChannelMain;
    std::string own = hooks.ownName ? hooks.ownName() : std::string();
    // Without an own creature the name is empty; the test keeps a line with no sender from passing
    // as the player's own.
    bool fromSelf = !own.empty() && own == message.sender;
    std::string said = message.sender + ": " + message.text;
    switch (message.type) {
    case ChatTalk: {
        line(stream + said, fromSelf ? OwnTalkColor : TalkColor);
        bool speaks = inMain || (channel.name == ChannelNpc && message.text != Greeting);
        std::optional<Position> at = hooks.findCreature ? hooks.findCreature(message.sender) : std::nullopt;
        if (at && speaks)
            Call(hooks.addSpeech, *at, message.sender, message.text);
        break;
    }
    // Outside "Main" such a line shows nowhere, neither in the chat nor on the screen.
    case ChatBroadcast:
        if (inMain) {
            line(stream + "Broadcast: " + message.text, BroadcastColor);
            Call(hooks.showBroadcast, message.text);
        }
        break;
    case ChatStatusText:
        Call(hooks.showStatus, message.text);
        break;
    case ChatPlain:
        line(stream + message.text, PlainColor);
        break;
    case ChatPrivate:
        line(stream + said, fromSelf ? PlainColor : PrivateColor);
        if (!fromSelf) {
            std::string shown = message.text;
            // A text of 55 characters shows whole; one of 60 keeps its first 55 and gets " [...]".
            // The cut can fall inside a colour code, so the remains of one are removed before the
            // mark is added. The chat line above keeps the full text.
            if (shown.size() > StatusLineCut)
                shown = WithoutCutColourCode(shown.substr(0, StatusLineCut)) + " [...]";
            Call(hooks.addStatusLine, message.sender + ": " + shown);
        }
        break;
    case ChatServerLine: {
        // The option governs loot lines only; other server lines go to both places. A loot line
        // under a mode outside 1 to 3 shows in neither.
        int mode = IsLoot(message.text) ? (hooks.lootMessageDisplay ? hooks.lootMessageDisplay() : LootBoth)
                                        : LootBoth;
        if (mode == LootBoth || mode == LootChatOnly)
            line(stream + message.text, ServerLineColor);
        if (mode == LootBoth || mode == LootStatusOnly)
            Call(hooks.addStatusLine, message.text);
        break;
    }
    case ChatBroadcastText:
        Call(hooks.showBroadcast, message.text);
        break;
    case ChatSystemLine:
        line(stream + (message.sender.empty() ? "" : message.sender + ": ") + message.text, SystemColor);
        break;
    case ChatAnnouncement:
        if (inMain) {
            line(stream + "Announcement: " + message.text, AnnouncementColor);
            Call(hooks.showAnnouncement, message.text);
        }
        break;
    default:
        // Another type adds no line, though it was routed: its channel is open and, for "NPC",
        // chosen.
        break;
    }
}

// Writes the digits by hand over the template, whose colons stay in place: 9:05:07 puts "09" at 1
// and 2, "05" at 4 and 5, "07" at 7 and 8. Without a clock hook the stamp is [00:00:00].
std::string ChatSystem::Stamp() const {
    std::tm time = hooks.localTime ? hooks.localTime() : std::tm{};
    const int parts[] = {time.tm_hour, time.tm_min, time.tm_sec};
    char stamp[32] = "[00:00:00] ";
    bool twoDigits = true;
    // One part outside 0 to 99 is enough to have the whole stamp rewritten by snprintf below.
    for (int i = 0; i < 3; ++i) {
        twoDigits = twoDigits && parts[i] >= 0 && parts[i] <= 99;
        stamp[1 + 3 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
        stamp[2 + 3 * i] = static_cast<char>('0' + parts[i] % 10);
    }
    // What no clock gives is written as the format would write it.
    if (!twoDigits)
        std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d] ", parts[0], parts[1], parts[2]);
    return stamp;
}

KWindow* ChatSystem::Window() const {
    return hooks.window ? hooks.window() : nullptr;
}

GUITabgroup* ChatSystem::TabGroup() const {
    KWindow* window = Window();
    if (!window)
        return nullptr;
    // The kept group counts only for the window it was found in. A failed search leaves the slot
    // null, so the next call searches again.
    if (*tabGroup && tabGroupWindow == window)
        return *tabGroup;
    auto* group = window->GetGUI()->FindScreenControl<GUITabgroup>(TabGroupId);
    *tabGroup = group;
    tabGroupWindow = window;
    // The handler shares ownership of the slot, so it can run after this object is gone. It clears
    // the slot only if that still holds this very group, so the late deletion of an old group does
    // not lose a newer one.
    if (group)
        group->AddDestroyHandler([slot = tabGroup, group] {
            if (*slot == group)
                *slot = nullptr;
        });
    return group;
}

// True does not mean that a channel was opened: without a window nothing happens.
bool ChatSystem::OpenChannel(int type, const std::string& name) {
    ChatChannel* found = FindChannel(type, name);
    KWindow* window = Window();
    if ((found && found->name == name) || !window)
        return true;
    // Room is made before the ids are taken and the new channel is added, so the new one cannot be
    // the one dropped.
    if (channels.size() >= MaxChannels)
        DropOldestOpenedByName();
    if (type == ChatChannel::ServerType)
        Call(hooks.recordChannel, name, true);
    KGUI* gui = window->GetGUI();
    GUITabgroup* group = TabGroup();
    const int tabId = TakeChannelIds();
    GUITab* tab = nullptr;
    if (group) {
        tab = new GUITab();
        tab->id = tabId;
        tab->title = name;
        tab->fillColor = 0;
        group->AddTab(tab);
        // Read after AddTab, so a tab the group made active on adding gets the selected colour.
        tab->textColor = tab->active ? ChatChannel::SelectedTitleColor : ChatChannel::UnselectedTitleColor;
    }
    auto* text = new GUITextbox();
    text->id = tabId + 1;
    text->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    gui->AddControl(text, false);
    text->EnableScrollbar();
    if (name == ChannelMain || name == ChannelNpc) {
        text->SetKeywordsEnabled(true);
        // The hook is looked up at the click, so hooks set later apply to boxes already open. The
        // box holds a bare pointer to this object, which must outlive it.
        text->SetKeywordHandler([this, text](const GUITextboxKeyword& keyword) {
            Call(hooks.sendTalk, keyword.text);
            text->ScrollToEnd();
        });
    }
    auto channel = std::make_unique<ChatChannel>(type, name, tab, text);
    // The defaults stand unless the hook overwrites them.
    int left = DefaultColumnWidth, right = DefaultColumnWidth, panelHeight = DefaultPanelHeight;
    Call(hooks.panelGeometry, left, right, panelHeight);
    channel->Layout(window->GetWidth(), window->GetHeight(), panelHeight, left, right);
    // Hidden at once unless selected: a flood of channels would otherwise draw every new one's
    // text for a frame.
    channel->Refresh();
    // Adding at the end keeps the channels in opening order, on which the search for the oldest
    // one relies.
    channels.push_back(std::move(channel));
    return true;
}

// Answers the tab's id; the text box takes the one after it. The range must hold more pairs than
// channels can be open, or the search would not end.
int ChatSystem::TakeChannelIds() {
    auto held = [this](int ids) {
        return std::any_of(channels.begin(), channels.end(), [ids](const auto& channel) {
            return (channel->tab && channel->tab->id == ids) || channel->text->id == ids + 1;
        });
    };
    int ids = 0;
    do {
        ids = nextId;
        // The next pair must fit whole. If the last id were 105, taking 102 would lead to 104 with
        // 105, and taking 104 would lead back to the first id.
        nextId = nextId + 3 > LastChannelId ? FirstChannelId : nextId + 2;
    } while (held(ids));
    return ids;
}

// Uses Remove rather than CloseChannel, which would record a server channel as closed.
void ChatSystem::DropOldestOpenedByName() {
    // Private channels go first: a joined channel is one the player chose. Either way the drop is
    // not the player's leaving, so the saved channels keep it.
    auto dropped = std::find_if(channels.begin(), channels.end(), [](const auto& c) {
        return c->type == ChatChannel::PrivateType && !IsFixed(c->name);
    });
    if (dropped == channels.end())
        dropped =
            std::find_if(channels.begin(), channels.end(), [](const auto& c) { return !IsFixed(c->name); });
    // The tab the player reads stays, unless it is the one that goes.
    if (dropped != channels.end())
        Remove(dropped, dropped->get() == GetActiveChannel());
}

// The type only decides whether the closing is recorded, and that happens even when no such
// channel is open.
bool ChatSystem::CloseChannel(int type, const std::string& name) {
    if (type == ChatChannel::ServerType)
        Call(hooks.recordChannel, name, false);
    auto found = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c->name == name; });
    if (found == channels.end())
        return false;
    Remove(found, true);
    return true;
}

// Erasing destroys the channel, so its tab and text box are taken away first, and pointers to it
// are invalid afterwards.
void ChatSystem::Remove(std::vector<std::unique_ptr<ChatChannel>>::iterator found, bool toMain) {
    GUITabgroup* group = TabGroup();
    if (group && (*found)->tab)
        group->RemoveTab((*found)->tab);
    if (KWindow* window = Window())
        window->GetGUI()->RemoveLater(*(*found)->text);
    channels.erase(found);
    if (!toMain)
        return;
    // Searched for only after the erase, which moves later elements and invalidates iterators.
    // When "Main" itself was removed, nothing is selected here.
    auto main =
        std::find_if(channels.begin(), channels.end(), [](const auto& c) { return c->name == ChannelMain; });
    if (main != channels.end() && group && (*main)->tab) {
        group->SetActiveTab((*main)->tab);
        (*main)->Refresh();
    }
}

// The queue is emptied as well, since a waiting line could open a channel again in the next frame.
// No channel is recorded as closed, so the saved ones stay.
void ChatSystem::CloseAll() {
    queued.Clear();
    // Through the tab group, which would otherwise keep pointing at its deleted active tab.
    GUITabgroup* group = TabGroup();
    KWindow* window = Window();
    for (const auto& channel : channels) {
        if (group && channel->tab)
            group->RemoveTab(channel->tab);
        if (window)
            window->GetGUI()->RemoveLater(*channel->text);
    }
    channels.clear();
}

// Two passes, so that an exact match late in the list wins over a "Main" opened earlier. A caller
// that needs the exact channel must compare the name.
ChatChannel* ChatSystem::FindChannel(int type, const std::string& name) {
    for (const auto& channel : channels)
        if (channel->type == type && channel->name == name)
            return channel.get();
    for (const auto& channel : channels)
        if (channel->name == ChannelMain)
            return channel.get();
    return nullptr;
}

// The tab's own flag decides; the answer is null when no channel has an active tab, as when they
// were opened without a tab group.
ChatChannel* ChatSystem::GetActiveChannel() {
    for (const auto& channel : channels)
        if (channel->tab && channel->tab->active)
            return channel.get();
    return nullptr;
}

std::string ChatSystem::GetActiveChannelName() {
    ChatChannel* active = GetActiveChannel();
    return active ? active->name : std::string();
}

void ChatSystem::SelectChannel(ChatChannel* channel) {
    if (!channel || channel == GetActiveChannel())
        return;
    GUITabgroup* group = TabGroup();
    if (!group || !channel->tab)
        return;
    group->SetActiveTab(channel->tab);
    // Updates only the chosen channel's box; the box of the channel left behind is hidden by its
    // own Refresh, which UpdateTabs runs.
    channel->Refresh();
    if (channel->name == ChannelLog)
        Call(hooks.clearInputLine);
}

void ChatSystem::NextChannel() {
    StepChannel(1);
}

void ChatSystem::PreviousChannel() {
    StepChannel(-1);
}

// Steps through the tab group's order, which need not be the order of `channels`.
void ChatSystem::StepChannel(int delta) {
    GUITabgroup* group = TabGroup();
    if (!group)
        return;
    std::list<GUITab*> listed = group->GetTabs();
    std::vector<GUITab*> tabs(listed.begin(), listed.end());
    if (tabs.empty())
        return;
    int count = static_cast<int>(tabs.size());
    auto selected = std::find_if(tabs.begin(), tabs.end(), [](GUITab* tab) { return tab->active; });
    // With no tab selected the last one stands in, so a step forward lands on the first tab.
    int at = selected == tabs.end() ? count - 1 : static_cast<int>(selected - tabs.begin());
    // Adding the count keeps the sum from going negative: from tab 0 of 4, a step back gives (0 -
    // 1 + 4) % 4 = 3.
    GUITab* wanted = tabs[static_cast<size_t>((at + delta + count) % count)];
    // A tab that belongs to no channel matches nothing, and the selection stays.
    for (const auto& channel : channels)
        if (channel->tab == wanted)
            SelectChannel(channel.get());
}

void ChatSystem::UpdateTabs() {
    for (const auto& channel : channels)
        channel->Refresh();
}

void ChatSystem::LayoutAll(int panelHeight) {
    KWindow* window = Window();
    if (!window)
        return;
    // Only the column widths are wanted from the hook; its height goes into `unused` so that the
    // caller's height holds.
    int left = DefaultColumnWidth, right = DefaultColumnWidth, unused = panelHeight;
    Call(hooks.panelGeometry, left, right, unused);
    for (const auto& channel : channels)
        channel->Layout(window->GetWidth(), window->GetHeight(), panelHeight, left, right);
}
