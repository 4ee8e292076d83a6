// Requests of entering and leaving the game world.
//   2 enter game
//  19 logout
#include "app/Constants.h"
#include "platform/PlatformName.h"
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

// u16 client version; string platform; string ticket kind; string ticket; string character
// name; u32 item-type stamp (the item-type registry keeps it at 0).
void Protocol::SendEnterGame(const std::string& ticket, const std::string& name) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::EnterGame));
    message.AddU16(ClientVersion);
    message.AddString(GetPlatformName());
    message.AddString("TALVRIN_LOGIN_TICKET_V1");
    message.AddString(ticket);
    message.AddString(name);
    message.AddU32(0);
    connection->QueueMessage(message);
}

// No fields.
void Protocol::SendLogout() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::Logout));
    connection->QueueMessage(message);
}
