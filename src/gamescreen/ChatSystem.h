#pragma once
#include "gamescreen/ChatChannel.h"
#include "gamescreen/ChatLineQueue.h"
#include "gui/GUIControlId.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/ChatMessage.h"
#include "protocol/ChatPort.h"
#include "world/Position.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GUITabgroup;
class KWindow;

// The kinds of chat message, as the server sends them.
enum ChatMessageType : int {
    ChatTalk = 1,
    ChatBroadcast = 2,
    ChatStatusText = 3,
    ChatPlain = 4,
    ChatPrivate = 5,
    ChatServerLine = 6,
    ChatBroadcastText = 7,
    ChatSystemLine = 8,
    ChatAnnouncement = 9,
};

// What routing asks of the game around the chat. The program wires them to the game screen,
// the options and the screen texts; tests replace them. An empty one does nothing, answers
// "no" or gives the default.
struct ChatHooks {
    // The main window that holds the chat's tabs and text boxes; without one no channel opens.
    std::function<KWindow*()> window;
    // Only asked while a game screen exists.
    std::function<bool(const std::string& name)> isIgnored;
    // Hands a trade text to the open item library; false when none is open.
    std::function<bool(const std::string& text)> toItemLibrary;
    // The own creature's name; empty without one.
    std::function<std::string()> ownName;
    // Where a creature of that name stands, when the map knows one.
    std::function<std::optional<Position>(const std::string& name)> findCreature;
    std::function<void(Position at, const std::string& name, const std::string& text)> addSpeech;
    std::function<void(const std::string& text)> showStatus;
    std::function<void(const std::string& text)> addStatusLine;
    std::function<void(const std::string& text)> showBroadcast;
    std::function<void(const std::string& text)> showAnnouncement;
    // Sends a clicked keyword as a line to the current channel.
    std::function<void(const std::string& text)> sendTalk;
    // Records a server channel as open or closed in the configuration.
    std::function<void(const std::string& name, bool open)> recordChannel;
    std::function<bool()> autoOpenTab;
    std::function<int()> lootMessageDisplay;
    // Widths of the left and right side columns and the chat panel's height.
    std::function<void(int& left, int& right, int& panelHeight)> panelGeometry;
    std::function<void()> clearInputLine;
    std::function<std::tm()> localTime;
};

// The in-game chat: the open channels, each a tab of the chat's tab group with its own text
// box, and the one entry point through which every chat line is routed (AddMessage). One
// instance for the program's life; its channels live from OpenChannel until CloseChannel or
// CloseAll, which the game screen runs when it ends.
class ChatSystem : public ChatPort {
public:
    static constexpr int InputLineId = 25;
    static constexpr int TabGroupId = 26;
    // The chat panel's button that leaves the active channel.
    static constexpr int LeaveChannelButtonId = 57;
    // The chat panel's buttons that open the open-channel window and the ignore list.
    static constexpr int OpenChannelButtonId = 58;
    static constexpr int IgnoreListButtonId = 139;
    // Each channel takes two ids (its tab's, then its text box's) from a counter that starts here
    // and is never reset; it goes round within the ids made at run time, past those open channels
    // hold, so that no channel takes a fixed id however many were opened.
    static constexpr int FirstChannelId = FirstRunTimeId;
    static constexpr int LastChannelId = LastRunTimeId;
    // Side columns and chat panel while the game screen gives none.
    static constexpr int DefaultColumnWidth = 165;
    static constexpr int DefaultPanelHeight = 145;
    // Channels opened by names the server chooses are capped; the oldest private channel goes
    // first, else the oldest joined one. A real session never comes near.
    static constexpr size_t MaxChannels = 64;
    // Each frame routes at most MaxMessagesPerFrame lines (every line re-wraps its text box,
    // and a new name opens a tab); lines beyond wait for the next frames, at most
    // MaxQueuedMessages of them, the oldest dropped first: a text box keeps only its last 5,000
    // characters, so lines that far back would be pushed out of it unseen anyway.
    static constexpr int MaxMessagesPerFrame = 256;
    // Lines that waited are routed for at most this long a frame (a line full of colour codes,
    // or one that opens a tab, costs far more than a plain one); a line that comes while none
    // waits is routed within the protocol's time for received messages.
    static constexpr int64_t FrameBudgetNanoseconds = 15'000'000;
    static constexpr size_t MaxQueuedMessages = 1024;
    // A private line shown on the status line is cut after this many characters.
    static constexpr size_t StatusLineCut = 55;

    static constexpr uint32_t OwnTalkColor = 0xffaad7be;
    static constexpr uint32_t TalkColor = 0xffa0afb4;
    static constexpr uint32_t PlainColor = 0xffe6e6e6;
    static constexpr uint32_t PrivateColor = 0xffff7878;
    static constexpr uint32_t BroadcastColor = 0xff0080ff;
    static constexpr uint32_t AnnouncementColor = 0xff00dc00;
    static constexpr uint32_t ServerLineColor = 0xff82ff82;
    static constexpr uint32_t SystemColor = 0xff008cff;

    static constexpr const char* IgnoreHint =
        "To block undesired messages from other players add them to your Ignore List.";

    // Made on first use, with empty hooks until the program wires them.
    static ChatSystem* Instance();

    explicit ChatSystem(ChatHooks hooks);
    // The program's hooks in place of the ones it had; answers those, for a program that wires the
    // chat for its own life to put back when it ends.
    ChatHooks SetHooks(ChatHooks wired);
    ~ChatSystem() override;
    ChatSystem(const ChatSystem&) = delete;
    ChatSystem& operator=(const ChatSystem&) = delete;

    // Routes the line now, or queues it when this frame's budget is spent.
    void AddMessage(ChatMessage&& message) override;
    // A line of the client's own in "Main", as the server's lines show.
    void AddServerLine(const std::string& text);
    using ChatPort::AddMessage;
    // The record is the queue's next one, so a line that must wait costs no move.
    ChatMessage& LineToFill() override { return queued.Back(); }
    void AddFilledLine() override;
    // A new frame: its budget starts anew with the lines that waited.
    void StartFrame();
    size_t GetQueuedCount() const { return queued.Size(); }
    // Opens a channel unless one of that type and name is open. Always true.
    bool OpenChannel(int type, const std::string& name) override;
    // Closes the first channel of that name, whatever its type; true when there was one.
    bool CloseChannel(int type, const std::string& name);
    // Closes every channel and drops the lines that waited.
    void CloseAll();
    // The channel of that type and name; else the first "Main"; else null.
    ChatChannel* FindChannel(int type, const std::string& name);
    ChatChannel* GetActiveChannel();
    std::string GetActiveChannelName() override;
    void SelectChannel(ChatChannel* channel);
    // The tab after (before) the selected one in strip order, wrapping around.
    void NextChannel();
    void PreviousChannel();
    void UpdateTabs();
    void LayoutAll(int panelHeight);
    const std::vector<std::unique_ptr<ChatChannel>>& GetChannels() const { return channels; }

    ChatHooks hooks;

private:
    void Deliver(const ChatMessage& message);
    void Route(const ChatMessage& message, ChatChannel& channel, const std::string& stream);
    void DropOldestOpenedByName();
    // Takes the channel's tab and text box away, and selects "Main" when `toMain`; records nothing.
    void Remove(std::vector<std::unique_ptr<ChatChannel>>::iterator found, bool toMain);
    void StepChannel(int delta);
    std::string Stamp() const;
    KWindow* Window() const;
    GUITabgroup* TabGroup() const;
    // The first of the next two ids of the counter that no open channel holds.
    int TakeChannelIds();

    int nextId = FirstChannelId;
    std::vector<std::unique_ptr<ChatChannel>> channels;
    ChatLineQueue queued{MaxQueuedMessages};
    int routedThisFrame = 0;
    // The tab group found last and its window: a line never walks the whole GUI tree to find
    // its tab. The group clears the shared slot when it is deleted.
    std::shared_ptr<GUITabgroup*> tabGroup = std::make_shared<GUITabgroup*>(nullptr);
    mutable KWindow* tabGroupWindow = nullptr;
};
