// Server opcode 86, a minimap area: u8 area x, u8 area y, u8 floor, the area record
// (MinimapAreaRecord.h).
#include "protocol/MinimapAreaRecord.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/MinimapStore.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The area's bytes for the store, posted by name: run at once they are only borrowed.
struct MinimapAreaWork {
    std::vector<uint8_t> bytes;
    bool complete = false;

    void operator()(ClientStores& stores) const {
        stores.minimap.OnAreaReceived(bytes.data(), bytes.size(), complete);
    }
};

} // namespace

// The store keeps the area's bytes as they came, so they are handed over unread beyond finding
// where the record ends.
void Protocol::ParseMinimapArea(NetMessage& message) {
    int start = message.GetPosition();
    // The area x, the area y and the floor: the store reads them from the bytes.
    for (int header = 0; header < 3; ++header)
        message.GetByte();
    MinimapAreaWork work{std::move(minimapAreaBytes), SkipMinimapArea(message)};
    std::span<const uint8_t> bytes = message.GetContent(start, message.GetPosition());
    work.bytes.assign(bytes.begin(), bytes.end());
    host.PostToStores(work);
    minimapAreaBytes = std::move(work.bytes);
}
