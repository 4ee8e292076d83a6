#pragma once
#include "stores/MinimapRequests.h"

class Protocol;

// The minimap store's requests, sent through the game connection. Without a protocol (tests
// without a start-up) nothing is sent and the connection counts as lagged.
class MinimapConnection : public MinimapRequests {
public:
    explicit MinimapConnection(Protocol* protocol) : protocol(protocol) {}

    void SendAreaRequest(const std::vector<MinimapAreaCoord>& areas) override;
    void SendDataRequestKind(int kind) override;
    bool IsLatencyGood() const override;
    int GetLatency() const override;

private:
    Protocol* protocol;
};
