#pragma once
#include <cstdint>
#include <vector>

// One minimap area: area column and row (world x and y divided by 128) and floor.
struct MinimapAreaCoord {
    int32_t ax = 0;
    int32_t ay = 0;
    int32_t z = 0;

    bool operator==(const MinimapAreaCoord&) const = default;
};

// What the minimap store asks of the game connection: the game screen implements it with the
// protocol, tests record it.
class MinimapRequests {
public:
    virtual ~MinimapRequests() = default;
    // Client opcode 85: the areas to send; never called with none.
    virtual void SendAreaRequest(const std::vector<MinimapAreaCoord>& areas) = 0;
    // Client opcode 80 with the kind of the expected reply.
    virtual void SendDataRequestKind(int kind) = 0;
    // False while the connection lags.
    virtual bool IsLatencyGood() const = 0;
    // The last measured round trip in milliseconds.
    virtual int GetLatency() const = 0;
};
