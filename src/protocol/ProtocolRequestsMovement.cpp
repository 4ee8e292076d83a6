// Requests of walking and turning.
//   4 to 11 walk step (3 + direction)
//  13 turn
//  26 walk path
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

#include <algorithm>

// No fields: the opcode is 3 + direction. Anything but a direction 1 to 8 sends nothing.
void Protocol::SendWalkStep(int direction) {
    if (!IsDirection(direction))
        return;
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::WalkStepBase) + direction);
    QueueRequest(message);
}

// u8 direction.
void Protocol::SendTurn(int direction) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::Turn));
    message.AddByte(direction);
    QueueRequest(message);
}

// u32 x times its factor; u32 y times its factor; u16 floor times its factor; u8 step count;
// one u8 direction per step in walking order. At most 255 steps travel.
void Protocol::SendWalkPath(const std::vector<int>& steps, int x, int y, int z) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::WalkPath));
    message.AddU32(static_cast<int>(static_cast<uint32_t>(x) * WalkPathFactorX));
    message.AddU32(static_cast<int>(static_cast<uint32_t>(y) * WalkPathFactorY));
    message.AddU16(static_cast<int>(static_cast<uint32_t>(z) * WalkPathFactorZ));
    size_t count = std::min<size_t>(steps.size(), 255);
    message.AddByte(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
        message.AddByte(steps[i]);
    QueueRequest(message);
}
