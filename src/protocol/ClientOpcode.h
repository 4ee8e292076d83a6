#pragma once
#include <cstdint>

// Every opcode the client sends, named after its request.
enum class ClientOpcode : uint8_t {
    EnterGame = 2,
    Logout = 19,
    LatencyReply = 25,
};
