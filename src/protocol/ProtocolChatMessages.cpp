// Chat, notice and social messages read from the dispatcher. Every field is read whether or
// not the window it is for exists.
//   1 server notice (ends the connection; may offer a new client version)
//   4 chat line
//  11 open channel
//  24 friend entries
//  30 ban record
//  52 tip message
//  56 guild
//  58 guild list
//  64 online list
#include "protocol/ChatPort.h"
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

// The one notice that offers the new client version instead of showing an error.
constexpr const char* NewVersionNotice = "Download the new client from the website.";

} // namespace

// string text; u32 version.
void Protocol::ParseServerMessage(NetMessage& message) {
    std::string text = message.GetString();
    int version = static_cast<int>(message.GetU32());
    if (text == NewVersionNotice)
        host.OfferUpdate(version);
    else if (!text.empty())
        host.ShowMessageBox("Error", text, true);
    host.ResetLoginStore();
    connection->Disconnect();
}

// The chat's tabs live in the game screen's panel: what comes before it waits for it.
void Protocol::ToChat(std::function<void(ChatPort&)> work) {
    ChatPort* chat = &host.GetChat();
    if (host.HasGameScreen())
        work(*chat);
    else
        host.PostToGameScreen([chat, work = std::move(work)](GameScreenPort&) { work(*chat); });
}

// string sender; string channel; u8 message type; string text.
void Protocol::ParseChannelMessage(NetMessage& message) {
    ChatMessage chat;
    chat.sender = message.GetString();
    chat.channel = message.GetString();
    chat.type = message.GetByte();
    chat.text = message.GetString();
    ToChat([chat](ChatPort& port) { port.AddMessage(chat); });
}

// u8 channel kind; string channel name.
void Protocol::ParseOpenChannel(NetMessage& message) {
    int kind = message.GetByte();
    std::string name = message.GetString();
    ToChat([kind, name](ChatPort& port) { port.OpenChannel(kind, name); });
}

// string first text; string title; string text; u16 x; u16 y; u8 floor.
void Protocol::ParseTipMessage(NetMessage& message) {
    TipMessage tip;
    tip.firstText = message.GetString();
    tip.title = message.GetString();
    tip.text = message.GetString();
    tip.x = message.GetU16();
    tip.y = message.GetU16();
    tip.floor = message.GetByte();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->AddTipMessage(std::move(tip));
}

// u16 count; u8 clear flag; count x {string name; u8 online; u8 group}.
void Protocol::ParseFriendEntry(NetMessage& message) {
    int count = message.GetU16();
    bool clear = message.GetByte() != 0;
    std::vector<FriendEntry> entries;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        FriendEntry entry;
        entry.name = message.GetString();
        entry.online = message.GetByte() != 0;
        entry.group = message.GetByte();
        entries.push_back(std::move(entry));
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->SetPeople(clear, entries);
}

// The social windows these fill (online list, ban tool, guild windows) come later: until then
// each message is read whole and changes nothing, keeping the parts after it in step.

// u8 clear flag; u16 count; count x {string name; u16 level; u32 idle seconds; u32 online minutes}.
void Protocol::ParseOnlineList(NetMessage& message) {
    message.GetByte();
    int count = message.GetU16();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        message.GetString();
        message.GetU16();
        message.GetU32();
        message.GetU32();
    }
}

// string first text; string second text; string third text; u8 flag.
void Protocol::ParseBanRecord(NetMessage& message) {
    message.GetString();
    message.GetString();
    message.GetString();
    message.GetByte();
}

// string guild name; string guild text; u8 value; u8 rank count x {u32 id; u8; u8; string name};
// u8 member count x {u32 id; u32 value; string name; string text}; u8 war count x {u32 id;
// string; string; u8 flag; u32 value}.
void Protocol::ParseGuild(NetMessage& message) {
    message.GetString();
    message.GetString();
    message.GetByte();
    int ranks = message.GetByte();
    for (int i = 0; i < ranks && message.GetRemaining() > 0; ++i) {
        message.GetU32();
        message.GetByte();
        message.GetByte();
        message.GetString();
    }
    int members = message.GetByte();
    for (int i = 0; i < members && message.GetRemaining() > 0; ++i) {
        message.GetU32();
        message.GetU32();
        message.GetString();
        message.GetString();
    }
    int wars = message.GetByte();
    for (int i = 0; i < wars && message.GetRemaining() > 0; ++i) {
        message.GetU32();
        message.GetString();
        message.GetString();
        message.GetByte();
        message.GetU32();
    }
}

// u8 count; count x {u32 guild id; string guild name}.
void Protocol::ParseGuildList(NetMessage& message) {
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        message.GetU32();
        message.GetString();
    }
}
