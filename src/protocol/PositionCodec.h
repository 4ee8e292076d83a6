#pragma once
#include "protocol/FieldBlock.h"
#include "protocol/NetMessage.h"
#include "world/Position.h"

// A square as messages carry it: u16 x, u16 y, u8 floor, from a run of fields (ReadFieldRun) that
// holds it and maybe more.
template <typename Run>
Position ReadPositionFrom(Run& in) {
    int x = in.GetU16();
    int y = in.GetU16();
    return {x, y, in.GetByte()};
}

// A square read in one run where the message holds it whole: most world messages start with one.
inline Position ReadPosition(NetMessage& message) {
    Position position;
    ReadFieldRun<5>(message, [&position](auto& in) { position = ReadPositionFrom(in); });
    return position;
}

inline void WritePosition(NetMessage& message, const Position& position) {
    message.AddU16(position.x);
    message.AddU16(position.y);
    message.AddByte(position.z);
}
