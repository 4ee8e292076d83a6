#pragma once
#include <cstdint>

// Decodes one LZ4 block (no frame header) into at most destinationSize bytes. Returns the
// number of bytes produced, or 0 for a block that does not decode or does not fit.
int DecompressBlock(const uint8_t* source, uint8_t* destination, int sourceSize, int destinationSize);
