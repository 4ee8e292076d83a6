#pragma once
#include "world/Outfit.h"

class NetMessage;

// The 13-byte wire form of an outfit: u16 look, u16 second value, u16 third value, u8 colour 1,
// u8 colour 2, u8 variant, u8 colour 3, u8 colour 4, u8 colour 5, u8 layer mask.
inline constexpr int OutfitBytes = 13;

// Reads the wire form from a message or a FieldBlock into every field of the outfit.
template <typename Reader>
void ReadOutfitFields(Outfit& out, Reader& in) {
    out.look = in.GetU16();
    out.secondValue = in.GetU16();
    out.thirdValue = in.GetU16();
    out.colour1 = in.GetByte();
    out.colour2 = in.GetByte();
    out.variant = in.GetByte();
    out.colour3 = in.GetByte();
    out.colour4 = in.GetByte();
    out.colour5 = in.GetByte();
    out.layerMask = in.GetByte();
}

// Reads the wire form over every field of the outfit; fields past the end of the message read
// as 0.
Outfit& ReadOutfit(Outfit& out, NetMessage& message);
// Appends the wire form; each value is cut to the width of its field.
void WriteOutfit(const Outfit& outfit, NetMessage& message);
