// Requests of entering and leaving the game world.
//   2 enter game
//  19 logout
#include "platform/PlatformName.h"
#include "protocol/ClientOpcode.h"
#include "protocol/ClientVersion.h"
#include "protocol/Protocol.h"

// u16 client version; string platform; string ticket kind; string ticket; string character
// name; u32 item-type stamp (the item-type registry keeps it at 0).
void Protocol::SendEnterGame(const std::string& ticket, const std::string& name) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::EnterGame);
    message.AddU16(ClientVersion);
    message.AddString(GetPlatformName());
    message.AddString(LoginTicketTag);
    message.AddString(ticket);
    message.AddString(name);
    message.AddU32(0);
    QueueRequest(message);
}

// No fields.
void Protocol::SendLogout() {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Logout);
    QueueRequest(message);
}
