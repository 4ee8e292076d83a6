// Server opcode 86, a minimap area: u8 area x, u8 area y, u8 floor, the area record
// (MinimapAreaRecord.h).
#include "protocol/MinimapAreaRecord.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/MinimapStore.h"

#include <vector>

// The store keeps the area's bytes as they came, so they are handed over unread beyond finding
// where the record ends.
void Protocol::ParseMinimapArea(NetMessage& message) {
    int start = message.GetPosition();
    // The area x, the area y and the floor: the store reads them from the bytes.
    for (int header = 0; header < 3; ++header)
        message.GetByte();
    bool complete = SkipMinimapArea(message);
    const uint8_t* data = message.GetData();
    std::vector<uint8_t> bytes(data + start, data + message.GetPosition());
    host.PostToStores([bytes = std::move(bytes), complete](ClientStores& stores) {
        stores.minimap.OnAreaReceived(bytes.data(), bytes.size(), complete);
    });
}
