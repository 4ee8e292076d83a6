/*
 * Passes the minimap's requests on to the protocol, converting area coordinates to its key type,
 * and answers with harmless defaults when the pointer is null.
 */
#include "gamescreen/MinimapConnection.h"

#include "protocol/Protocol.h"

void MinimapConnection::SendAreaRequest(const std::vector<MinimapAreaCoord>& areas) {
    if (!protocol)
        return;
    std::vector<MinimapAreaKey> keys;
    keys.reserve(areas.size());
    for (const MinimapAreaCoord& area : areas)
        keys.push_back({area.ax, area.ay, area.z});
    protocol->SendMinimapMarker(keys);
}

void MinimapConnection::SendDataRequestKind(int kind) {
    if (protocol)
        protocol->SendDataRequestKind(kind);
}

bool MinimapConnection::IsLatencyGood() const {
    return protocol && protocol->IsLatencyGood();
}

int MinimapConnection::GetLatency() const {
    // A latency of 0 can also mean no protocol, so IsLatencyGood is the one to ask.
    return protocol ? protocol->GetLatency() : 0;
}
