// Requests of guild management: opcode 56, then a sub-command.
//   1 channel message
//   2 invite
//   3 kick (or leave, with the own member id)
//   4 create
//   5 join
//   6 member title and rank
//   7 declare war
//   8 accept war
//   9 end war
//  10 create rank
//  11 remove rank
//  12 promote or demote
#include "protocol/Protocol.h"

namespace {

enum GuildCommand {
    SetMessage = 1,
    Invite = 2,
    Kick = 3,
    Create = 4,
    Join = 5,
    SetTitle = 6,
    DeclareWar = 7,
    AcceptWar = 8,
    EndWar = 9,
    CreateRank = 10,
    RemoveRank = 11,
    ChangeRank = 12,
};

NetMessage GuildRequest(GuildCommand command) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Guild);
    message.AddByte(command);
    return message;
}

} // namespace

// String text.
void Protocol::SendGuildSub1(const std::string& text) {
    NetMessage message = GuildRequest(SetMessage);
    message.AddString(text);
    QueueRequest(message);
}

// String name.
void Protocol::SendGuildInvite(const std::string& name) {
    NetMessage message = GuildRequest(Invite);
    message.AddString(name);
    QueueRequest(message);
}

// u32 member id.
void Protocol::SendGuildKick(uint32_t member) {
    NetMessage message = GuildRequest(Kick);
    message.AddU32(static_cast<int>(member));
    QueueRequest(message);
}

// String guild name.
void Protocol::SendGuildCreate(const std::string& name) {
    NetMessage message = GuildRequest(Create);
    message.AddString(name);
    QueueRequest(message);
}

// u32 guild id.
void Protocol::SendGuildJoin(uint32_t guild) {
    NetMessage message = GuildRequest(Join);
    message.AddU32(static_cast<int>(guild));
    QueueRequest(message);
}

// u32 member id; string title; u32 rank id.
void Protocol::SendGuildSetTitle(uint32_t member, const std::string& title, uint32_t rank) {
    NetMessage message = GuildRequest(SetTitle);
    message.AddU32(static_cast<int>(member));
    message.AddString(title);
    message.AddU32(static_cast<int>(rank));
    QueueRequest(message);
}

// String opponent guild; u32 days; u32 loss fee; u8 loyalty.
void Protocol::SendGuildDeclareWar(const std::string& guild, uint32_t days, uint32_t fee, int loyalty) {
    NetMessage message = GuildRequest(DeclareWar);
    message.AddString(guild);
    message.AddU32(static_cast<int>(days));
    message.AddU32(static_cast<int>(fee));
    message.AddByte(loyalty);
    QueueRequest(message);
}

// u32 war id.
void Protocol::SendGuildAcceptWar(uint32_t war) {
    NetMessage message = GuildRequest(AcceptWar);
    message.AddU32(static_cast<int>(war));
    QueueRequest(message);
}

// u32 war id.
void Protocol::SendGuildEndWar(uint32_t war) {
    NetMessage message = GuildRequest(EndWar);
    message.AddU32(static_cast<int>(war));
    QueueRequest(message);
}

// u8 permission; string rank name.
void Protocol::SendGuildSub10(int permission, const std::string& rank) {
    NetMessage message = GuildRequest(CreateRank);
    message.AddByte(permission);
    message.AddString(rank);
    QueueRequest(message);
}

// u32 rank id.
void Protocol::SendGuildSub11(uint32_t rank) {
    NetMessage message = GuildRequest(RemoveRank);
    message.AddU32(static_cast<int>(rank));
    QueueRequest(message);
}

// u32 member id; u8 step (-1 travels as 0xFF).
void Protocol::SendGuildChangeRank(uint32_t member, int step) {
    NetMessage message = GuildRequest(ChangeRank);
    message.AddU32(static_cast<int>(member));
    message.AddByte(step);
    QueueRequest(message);
}
