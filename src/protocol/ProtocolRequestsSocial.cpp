// Requests of social functions and game-master tools.
//  23 add a friend or foe
//  24 remove a friend or foe
//  27 party action, party leadership
//  29 ban status
//  30 banish player
//  32 report
//  36 unban
//  41 summon monster
//  55 guild window
//  58 online list
#include "protocol/Protocol.h"

namespace {

// The party action that hands the leadership to the named member.
constexpr int PassPartyLeadership = 2;

} // namespace

// String name; u8 kind.
void Protocol::SendAddFriend(const std::string& name, int kind) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::AddFriend);
    message.AddString(name);
    message.AddByte(kind);
    QueueRequest(message);
}

// String name; u8 kind.
void Protocol::SendRemoveFriend(const std::string& name, int kind) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::RemoveFriend);
    message.AddString(name);
    message.AddByte(kind);
    QueueRequest(message);
}

// String name; u8 action.
void Protocol::SendPartyAction(const std::string& name, int action) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::PartyAction);
    message.AddString(name);
    message.AddByte(action);
    QueueRequest(message);
}

// String name; u8 2.
void Protocol::SendPartyLeave(const std::string& name) {
    SendPartyAction(name, PassPartyLeadership);
}

// No fields.
void Protocol::SendGuildWindowRequest() {
    SendBytes(ClientOpcode::GuildWindowRequest);
}

// String text.
void Protocol::SendReport(const std::string& text) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Report);
    message.AddString(text);
    QueueRequest(message);
}

// String player name.
void Protocol::SendBanStatusRequest(const std::string& name) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::BanStatusRequest);
    message.AddString(name);
    QueueRequest(message);
}

// String player name; u16 days; string comment; u8 warning; string rule.
void Protocol::SendBanishPlayer(const std::string& name, int days, const std::string& comment, int warning,
                                const std::string& rule) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::BanishPlayer);
    message.AddString(name);
    message.AddU16(days);
    message.AddString(comment);
    message.AddByte(warning);
    message.AddString(rule);
    QueueRequest(message);
}

// String player name.
void Protocol::SendUnban(const std::string& name) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Unban);
    message.AddString(name);
    QueueRequest(message);
}

// String monster name.
void Protocol::SendSummonMonster(const std::string& name) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::SummonMonster);
    message.AddString(name);
    QueueRequest(message);
}

// No fields.
void Protocol::SendOnlineListRequest() {
    SendBytes(ClientOpcode::OnlineListRequest);
}
