#pragma once

class NetMessage;
struct MinimapArea;

// u8 empty marker; when 0, 128 rows of 128 cells, each led by a flag byte (see the source).
// The area's header bytes are the caller's.
void ReadMinimapArea(MinimapArea& area, NetMessage& message);
