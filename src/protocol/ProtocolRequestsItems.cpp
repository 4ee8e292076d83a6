// Requests of items, containers and tiles. A position travels as u16 x, u16 y, u8 z; places off
// the map use x 0xFFFF (an equipment slot) and x 0xFFFE (a container: y its index, z slot + 1).
//  14 move thing
//  15 use thing
//  16 close container
//  17 look
//  39 container's extra button
//  74 container's loot button
//  84 tile action
//  87 item edit
//  92 slot action
#include "protocol/ClientOpcode.h"
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/PositionCodec.h"
#include "protocol/ProtocolHost.h"

namespace {

NetMessage Request(ClientOpcode opcode) {
    NetMessage message;
    message.AddByte(static_cast<int>(opcode));
    return message;
}

} // namespace

// Position from; position to; u16 count.
void Protocol::SendMoveThing(const Position& from, const Position& to, int count) {
    NetMessage message = Request(ClientOpcode::MoveThing);
    WritePosition(message, from);
    WritePosition(message, to);
    message.AddU16(count);
    QueueRequest(message);
}

// Position; u8 the container window slot a container opened by this use takes; u32 item id.
void Protocol::SendUseThing(const Position& position, uint32_t item) {
    GameScreenPort* screen = host.GetGameScreen();
    NetMessage message = Request(ClientOpcode::UseThing);
    WritePosition(message, position);
    message.AddByte(screen ? screen->FreeContainerWindowSlot() : 0);
    message.AddU32(static_cast<int>(item));
    QueueRequest(message);
}

// u8 container index.
void Protocol::SendContainerClose(int index) {
    NetMessage message = Request(ClientOpcode::ContainerClose);
    message.AddByte(index);
    QueueRequest(message);
}

// Position.
void Protocol::SendLook(const Position& position) {
    NetMessage message = Request(ClientOpcode::Look);
    WritePosition(message, position);
    QueueRequest(message);
}

// u8 container index.
void Protocol::SendContainerOpcode39(int index) {
    NetMessage message = Request(ClientOpcode::ContainerOpcode39);
    message.AddByte(index);
    QueueRequest(message);
}

// u8 container index.
void Protocol::SendContainerOpcode74(int index) {
    NetMessage message = Request(ClientOpcode::ContainerOpcode74);
    message.AddByte(index);
    QueueRequest(message);
}

// Position.
void Protocol::SendTileAction(const Position& position) {
    NetMessage message = Request(ClientOpcode::TileAction);
    WritePosition(message, position);
    QueueRequest(message);
}

// Position; string label; string auto-loot setting.
void Protocol::SendItemEdit(const Position& position, const std::string& label, const std::string& autoloot) {
    NetMessage message = Request(ClientOpcode::ItemEdit);
    WritePosition(message, position);
    message.AddString(label);
    message.AddString(autoloot);
    QueueRequest(message);
}

// Position of a window slot.
void Protocol::SendSlotAction(const Position& position) {
    NetMessage message = Request(ClientOpcode::SlotAction);
    WritePosition(message, position);
    QueueRequest(message);
}
