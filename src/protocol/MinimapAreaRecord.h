#pragma once

class NetMessage;
struct MinimapArea;

// u8 empty marker; when 0, 128 rows of 128 cells, each led by a flag byte (DecodeMinimapCells).
// The area's header bytes are the caller's. False when the message ended inside the record.
bool ReadMinimapArea(MinimapArea& area, NetMessage& message);
// Steps over the record as ReadMinimapArea reads it, without decoding its cells.
bool SkipMinimapArea(NetMessage& message);
