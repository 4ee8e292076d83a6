#pragma once
#include "world/Outfit.h"

class NetMessage;

// The 13-byte wire form of an outfit: u16 look, u16 second value, u16 third value, u8 colour 1,
// u8 colour 2, u8 variant, u8 colour 3, u8 colour 4, u8 colour 5, u8 layer mask.

// Resets the outfit to its defaults, then reads the wire form; fields past the end of the
// message read as 0.
Outfit& ReadOutfit(Outfit& out, NetMessage& message);
// Appends the wire form; each value is cut to the width of its field.
void WriteOutfit(const Outfit& outfit, NetMessage& message);
