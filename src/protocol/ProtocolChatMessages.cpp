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
#include "protocol/GameScreenPort.h"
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
    message.ReadString(chatLine.sender);
    message.ReadString(chatLine.channel);
    chatLine.type = message.GetByte();
    message.ReadString(chatLine.text);
    // Not through ToChat, which would keep a copy of the work: a line routed at once lends its
    // record and leaves chatLine its room, a line that waits takes the record with it.
    ChatPort* chat = &host.GetChat();
    if (host.HasGameScreen())
        chat->AddMessage(std::move(chatLine));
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

// u8 clear flag; u16 count; count x {string name; u16 level; u32 idle seconds; u32 online minutes}.
// Rows beyond the list's bound are read and dropped.
void Protocol::ParseOnlineList(NetMessage& message) {
    bool clear = message.GetByte() != 0;
    int count = message.GetU16();
    std::vector<OnlineListRow> rows;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        OnlineListRow row;
        row.name = message.GetString();
        row.level = message.GetU16();
        row.idleSeconds = message.GetU32();
        row.onlineMinutes = message.GetU32();
        if (static_cast<int>(rows.size()) < MaxOnlineListRows)
            rows.push_back(std::move(row));
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().UpdateOnlineList(clear, rows);
}

// string comment; string days; string status; u8 banned.
void Protocol::ParseBanRecord(NetMessage& message) {
    BanRecord record;
    record.comment = message.GetString();
    record.days = message.GetString();
    record.status = message.GetString();
    record.banned = message.GetByte() != 0;
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().SetBanRecord(record);
}

// string guild name; string channel message; u8 own permission; u8 n x {u32 id; u8 permission;
// u8 order; string name}; u8 n x {u32 id; u32 rank id; string name; string title}; u8 n x {u32 id;
// string title; string status; u8 loyalty code; u32 loss fee}.
void Protocol::ParseGuild(NetMessage& message) {
    GuildData guild;
    guild.name = message.GetString();
    guild.message = message.GetString();
    guild.permission = message.GetByte();
    int ranks = message.GetByte();
    for (int i = 0; i < ranks && message.GetRemaining() > 0; ++i) {
        GuildRankRecord rank;
        rank.id = message.GetU32();
        rank.permission = message.GetByte();
        rank.order = message.GetByte();
        rank.name = message.GetString();
        guild.ranks.push_back(std::move(rank));
    }
    int members = message.GetByte();
    for (int i = 0; i < members && message.GetRemaining() > 0; ++i) {
        GuildMemberRecord member;
        member.id = message.GetU32();
        member.rankId = message.GetU32();
        member.name = message.GetString();
        member.title = message.GetString();
        guild.members.push_back(std::move(member));
    }
    int wars = message.GetByte();
    for (int i = 0; i < wars && message.GetRemaining() > 0; ++i) {
        GuildWarRecord war;
        war.id = message.GetU32();
        war.title = message.GetString();
        war.status = message.GetString();
        war.loyaltyCode = message.GetByte() != 0;
        war.lossFee = message.GetU32();
        guild.wars.push_back(std::move(war));
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().ShowGuild(guild);
}

// u8 count; count x {u32 guild id; string guild name}.
void Protocol::ParseGuildList(NetMessage& message) {
    int count = message.GetByte();
    std::vector<GuildListEntry> guilds;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        GuildListEntry guild;
        guild.id = message.GetU32();
        guild.name = message.GetString();
        guilds.push_back(std::move(guild));
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().ShowGuildList(guilds);
}
