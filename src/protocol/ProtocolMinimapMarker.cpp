// Server opcode 87, the server's markers for the minimap: records led by a u8 tag, tag 100 ending
// the list; tag 1 carries a new current text first; then u16 x, u16 y, u8 and u8 values.
#include "protocol/Protocol.h"

namespace {

constexpr int EndTag = 100;
constexpr int TextTag = 1;

} // namespace

// The minimap keeps no server markers yet: the records are read so that the parts after them
// stay in step.
void Protocol::ParseMinimapMarker(NetMessage& message) {
    while (message.GetRemaining() > 0) {
        int tag = message.GetByte();
        if (tag == EndTag)
            break;
        if (tag == TextTag)
            message.GetString();
        message.GetU16();
        message.GetU16();
        message.GetByte();
        message.GetByte();
    }
}
