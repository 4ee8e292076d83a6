// Chat, notice and social messages read from the dispatcher. Every field is read whether or
// not the window it is for exists; each reaches its window only while there is a game screen.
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
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "protocol/SocialRecords.h"
#include "protocol/WindowMessagePort.h"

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
void Protocol::ToChat(PostedWork<ChatPort&> work) {
    ChatPort* chat = &host.GetChat();
    if (host.HasGameScreen())
        work(*chat);
    else
        host.PostToGameScreen([chat, work = work.Keep()](GameScreenPort&) { work(*chat); });
}

// string sender; string channel; u8 message type; string text.
void Protocol::ParseChannelMessage(NetMessage& message) {
    // Not through ToChat, which would keep a copy of the work: a line for the chat is read
    // straight into the chat's own record; one that waits for the game screen is read into
    // chatLine and takes that record with it.
    ChatPort* chat = &host.GetChat();
    bool now = host.HasGameScreen();
    ChatMessage& line = now ? chat->LineToFill() : chatLine;
    message.ReadString(line.sender);
    message.ReadString(line.channel);
    line.type = message.GetByte();
    message.ReadString(line.text);
    if (now)
        chat->AddFilledLine();
    else
        host.PostToGameScreen([chat, line = std::move(chatLine)](GameScreenPort&) mutable {
            chat->AddMessage(std::move(line));
        });
}

// u8 channel kind; string channel name.
void Protocol::ParseOpenChannel(NetMessage& message) {
    int kind = message.GetByte();
    std::string name = message.GetString();
    ToChat([kind, name = std::move(name)](ChatPort& port) { port.OpenChannel(kind, name); });
}

// string first text; string title; string text; u16 x; u16 y; u8 floor.
void Protocol::ParseTipMessage(NetMessage& message) {
    message.ReadString(tipLine.firstText);
    message.ReadString(tipLine.title);
    message.ReadString(tipLine.text);
    ReadFieldRun<5>(message, [this](auto& in) {
        tipLine.x = in.GetU16();
        tipLine.y = in.GetU16();
        tipLine.floor = in.GetByte();
    });
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->AddTipMessage(std::move(tipLine));
}

// u16 count; u8 clear flag; count x {string name; u8 online; u8 group}.
void Protocol::ParseFriendEntry(NetMessage& message) {
    int count = message.GetU16();
    bool clear = message.GetByte() != 0;
    KeptRecords entries(friendEntries);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        FriendEntry& entry = entries.Next();
        message.ReadString(entry.name);
        ReadFieldRun<2>(message, [&entry](auto& in) {
            entry.online = in.GetByte() != 0;
            entry.group = in.GetByte();
        });
    }
    entries.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->SetPeople(clear, friendEntries);
}

// u8 clear flag; u16 count; count x {string name; u16 level; u32 idle seconds; u32 online minutes}.
// Rows beyond the list's bound are read and dropped.
void Protocol::ParseOnlineList(NetMessage& message) {
    bool clear = message.GetByte() != 0;
    int count = message.GetU16();
    KeptRecords rows(onlineRows);
    OnlineListRow dropped;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        OnlineListRow& row = static_cast<int>(rows.Size()) < MaxOnlineListRows ? rows.Next() : dropped;
        message.ReadString(row.name);
        ReadFieldRun<10>(message, [&row](auto& in) {
            row.level = in.GetU16();
            row.idleSeconds = in.GetU32();
            row.onlineMinutes = in.GetU32();
        });
    }
    rows.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().UpdateOnlineList(clear, onlineRows);
}

// string comment; string days; string status; u8 banned.
void Protocol::ParseBanRecord(NetMessage& message) {
    BanRecord& record = banRecord;
    message.ReadString(record.comment);
    message.ReadString(record.days);
    message.ReadString(record.status);
    record.banned = message.GetByte() != 0;
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().SetBanRecord(record);
}

// string guild name; string channel message; u8 own permission; u8 n x {u32 id; u8 permission;
// u8 order; string name}; u8 n x {u32 id; u32 rank id; string name; string title}; u8 n x {u32 id;
// string title; string status; u8 loyalty code; u32 loss fee}.
void Protocol::ParseGuild(NetMessage& message) {
    GuildData& guild = guildRecord;
    message.ReadString(guild.name);
    message.ReadString(guild.message);
    guild.permission = message.GetByte();
    int rankCount = message.GetByte();
    KeptRecords ranks(guild.ranks);
    for (int i = 0; i < rankCount && message.GetRemaining() > 0; ++i) {
        GuildRankRecord& rank = ranks.Next();
        ReadFieldRun<6>(message, [&rank](auto& in) {
            rank.id = in.GetU32();
            rank.permission = in.GetByte();
            rank.order = in.GetByte();
        });
        message.ReadString(rank.name);
    }
    ranks.Finish();
    int memberCount = message.GetByte();
    KeptRecords members(guild.members);
    for (int i = 0; i < memberCount && message.GetRemaining() > 0; ++i) {
        GuildMemberRecord& member = members.Next();
        ReadFieldRun<8>(message, [&member](auto& in) {
            member.id = in.GetU32();
            member.rankId = in.GetU32();
        });
        message.ReadString(member.name);
        message.ReadString(member.title);
    }
    members.Finish();
    int warCount = message.GetByte();
    KeptRecords wars(guild.wars);
    for (int i = 0; i < warCount && message.GetRemaining() > 0; ++i) {
        GuildWarRecord& war = wars.Next();
        war.id = message.GetU32();
        message.ReadString(war.title);
        message.ReadString(war.status);
        ReadFieldRun<5>(message, [&war](auto& in) {
            war.loyaltyCode = in.GetByte() != 0;
            war.lossFee = in.GetU32();
        });
    }
    wars.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().ShowGuild(guild);
}

// u8 count; count x {u32 guild id; string guild name}.
void Protocol::ParseGuildList(NetMessage& message) {
    int count = message.GetByte();
    KeptRecords guilds(guildListEntries);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        GuildListEntry& guild = guilds.Next();
        guild.id = message.GetU32();
        message.ReadString(guild.name);
    }
    guilds.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().ShowGuildList(guildListEntries);
}
