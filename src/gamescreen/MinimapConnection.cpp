#include "gamescreen/MinimapConnection.h"

#include "protocol/NetMessage.h"
#include "protocol/Protocol.h"

#include <algorithm>

namespace {

// At most this many areas fit the u16 count.
constexpr size_t MaxAreasPerRequest = 0xFFFF;

} // namespace

// Client opcode 85: u16 count n; n x {u8 area x; u8 area y; u8 floor}.
void MinimapConnection::SendAreaRequest(const std::vector<MinimapAreaCoord>& areas) {
    if (!protocol || areas.empty())
        return;
    size_t count = std::min(areas.size(), MaxAreasPerRequest);
    NetMessage message;
    message.AddOpcode(ClientOpcode::MinimapMarker);
    message.AddU16(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        message.AddByte(areas[i].ax);
        message.AddByte(areas[i].ay);
        message.AddByte(areas[i].z);
    }
    protocol->SendMessage(message);
}

void MinimapConnection::SendDataRequestKind(int kind) {
    if (protocol)
        protocol->SendDataRequest(kind, 0);
}

bool MinimapConnection::IsLatencyGood() const {
    return protocol && protocol->IsLatencyGood();
}

int MinimapConnection::GetLatency() const {
    return protocol ? protocol->GetLatency() : 0;
}
