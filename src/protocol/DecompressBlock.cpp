/*
 * Wraps LZ4's bounds-checked decoder and turns its negative error codes into 0, so callers cannot
 * tell a malformed block from an empty one.
 */
#include "protocol/DecompressBlock.h"

#include <lz4.h>

int DecompressBlock(const uint8_t* source, uint8_t* destination, int sourceSize, int destinationSize) {
    if (sourceSize <= 0 || destinationSize <= 0)
        return 0;
    int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(source), reinterpret_cast<char*>(destination),
                                       sourceSize, destinationSize);
    return produced < 1 ? 0 : produced;
}
