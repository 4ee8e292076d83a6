#pragma once
#include <cstdint>

// The squares a drawing pass over the map walks (one beyond the window on every side, for
// things that reach into it) and their size in the unscaled view.
constexpr int TileSize = 32;
constexpr int FirstColumn = -1;
constexpr int LastColumn = 30;
constexpr int FirstRow = -1;
constexpr int LastRow = 18;

// The colours of a square's marking frame: its edges, its corners and its fill.
struct FrameColours {
    uint32_t frame, corners, fill;
};

// A marked creature's frame, near the player; creatures in a spell's area are framed alike.
constexpr FrameColours MarkedCreatureFrame{0xa032aacd, 0xdc3dcdf8, 0x323dcdf8};
