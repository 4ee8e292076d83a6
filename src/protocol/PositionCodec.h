#pragma once
#include "protocol/NetMessage.h"
#include "world/Position.h"

// A square as messages carry it: u16 x, u16 y, u8 floor.
inline Position ReadPosition(NetMessage& message) {
    int x = message.GetU16();
    int y = message.GetU16();
    return {x, y, message.GetByte()};
}

inline void WritePosition(NetMessage& message, const Position& position) {
    message.AddU16(position.x);
    message.AddU16(position.y);
    message.AddByte(position.z);
}
