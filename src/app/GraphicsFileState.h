#pragma once
#include <cstdint>

// What start-up makes of the graphics file's version as the sprite store reports it.
enum class GraphicsFileState { Missing, OutOfDate, Usable };

// 0: the file cannot be opened. Every other value up to the last refused version, 1 for a file
// that is no graphics file among them, is out of date.
GraphicsFileState CheckGraphicsFile(uint32_t version);
