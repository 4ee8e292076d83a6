#pragma once
#include <string>

// The game-server requests that stores send for the windows that ask them: the protocol
// implements it, tests record it.
class StoreRequests {
public:
    virtual ~StoreRequests() = default;
    // Client opcode 80: kind is the opcode of the expected reply.
    virtual void SendDataRequest(int kind, int argument) = 0;
    // Client opcode 59.
    virtual void SendPremiumShopRequest() = 0;
    // Client opcode 75: a noble coin purchase.
    virtual void SendLibraryOpcode75(int count) = 0;
    // Client opcode 81: a monster boost purchase (duration 0 one hour, 1 two hours; button 0 left,
    // 1 right click).
    virtual void SendLibraryOpcode81(const std::string& monster, int boostKind, int currencyItem, int duration,
                                     int button) = 0;
};
