// Server opcode 87, the server's markers for the minimap: records led by a u8 tag, tag 100 ending
// the list; tag 1 carries a new current text first; then u16 x, u16 y, u8 and u8 values.
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

constexpr int EndTag = 100;
constexpr int TextTag = 1;

} // namespace

// Each record goes to the minimap store with the current text; a list cut short ends with the
// message. Without a game screen the records are read and dropped.
void Protocol::ParseMinimapMarker(NetMessage& message) {
    GameScreenPort* screen = host.GetGameScreen();
    // One record for the list: its text stays the current one until a record brings another.
    MinimapCluster marker;
    while (message.GetRemaining() > 0) {
        int tag = message.GetByte();
        if (tag == EndTag)
            break;
        if (tag == TextTag)
            message.ReadString(marker.name);
        marker.x = message.GetU16();
        marker.y = message.GetU16();
        marker.z = message.GetByte();
        marker.value = message.GetByte();
        if (screen)
            screen->AddCluster(marker);
    }
}
