#pragma once
#include "protocol/NetMessage.h"
#include "world/Position.h"

// A square as messages carry it: u16 x, u16 y, u8 floor.
inline Position ReadPosition(NetMessage& message) {
    int x = message.GetU16();
    int y = message.GetU16();
    return {x, y, message.GetByte()};
}
