// Requests of windows and people.
//  23 add a friend or foe
//  27 party action
//  31 player trade action
//  50 outfit window
//  55 guild window
//  91 analyzer sessions
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

// No fields.
void Protocol::SendOpcode50() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::OutfitWindowRequest));
    connection->QueueMessage(message);
}

// No fields.
void Protocol::SendGuildWindowRequest() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::GuildWindowRequest));
    connection->QueueMessage(message);
}

// String name; u8 kind.
void Protocol::SendAddFriend(const std::string& name, int kind) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::AddFriend));
    message.AddString(name);
    message.AddByte(kind);
    connection->QueueMessage(message);
}

// String name; u8 action.
void Protocol::SendPartyAction(const std::string& name, int action) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::PartyAction));
    message.AddString(name);
    message.AddByte(action);
    connection->QueueMessage(message);
}

// u8 action; u16 offer position, only when it is not negative.
void Protocol::SendTradeAction(int action, int position) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::TradeAction));
    message.AddByte(action);
    if (position >= 0)
        message.AddU16(position);
    connection->QueueMessage(message);
}

namespace {

// The analyzer request's first byte: what the server is asked to do.
constexpr int StartHuntSession = 0;
constexpr int StartPartySession = 2;

} // namespace

// u8 0.
void Protocol::SendHuntAnalyzerStart() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::AnalyzerAction));
    message.AddByte(StartHuntSession);
    connection->QueueMessage(message);
}

// u8 2.
void Protocol::SendPartyAnalyzerStart() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::AnalyzerAction));
    message.AddByte(StartPartySession);
    connection->QueueMessage(message);
}
