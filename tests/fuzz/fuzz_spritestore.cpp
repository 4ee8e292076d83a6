// Graphics files come from outside: loading any bytes, and deciphering and decoding what they
// hold, must stay within bounds, a file is believed only when its records fit it, and every
// sprite must show either its picture or, when the payload is no picture of the stated size,
// transparent pixels.
#include "engine/SpriteCipher.h"
#include "engine/SpriteStore.h"

#include <sys/mman.h>
#include <unistd.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Record {
    unsigned id;
    uint16_t width, height;
    std::vector<uint8_t> payload;
};

uint32_t LE(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

// The first records as the format lays them out, read independently of the store.
std::vector<Record> FirstRecords(const uint8_t* data, size_t size, unsigned limit) {
    std::vector<Record> records;
    int32_t count = size >= 10 ? int32_t(LE(data + 6, 4)) : 0;
    size_t offset = 10;
    for (unsigned id = 1; id <= limit && int64_t(id) < count && offset + 8 <= size; ++id) {
        Record r{id, uint16_t(LE(data + offset, 2)), uint16_t(LE(data + offset + 2, 2)), {}};
        size_t payload = std::min<size_t>(LE(data + offset + 4, 4), size - offset - 8);
        r.payload.assign(data + offset + 8, data + offset + 8 + payload);
        offset += 8 + payload;
        records.push_back(std::move(r));
    }
    return records;
}

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The store reads files; an in-memory file keeps the disk out of the loop.
    static const int fd = memfd_create("graphics", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;

    // One store for every run: each load replaces what the last one left.
    static SpriteStore store;
    if (store.Load(path) <= 1)
        return 0;
    for (Record& record : FirstRecords(data, size, 64)) {
        // A file is believed only when no record claims a side above the limit.
        Check(record.width <= SpriteStore::MaxSpriteSide && record.height <= SpriteStore::MaxSpriteSide);
        // A record with a side of 0 shows nothing.
        if (record.width == 0 || record.height == 0) {
            Check(store.GetImage(record.id) == nullptr);
            continue;
        }
        size_t pixels = size_t(record.width) * record.height;
        if (pixels > 256 * 256)
            continue;
        Image* image = store.GetImage(record.id);
        Check(image && image->width == record.width && image->height == record.height);
        Check(store.GetTexture(record.id) != nullptr);

        DecipherSpriteData(record.id, record.payload.data(), uint32_t(record.payload.size()));
        int w = 0, h = 0;
        uint8_t* expected = WebPDecodeRGBA(record.payload.data(), record.payload.size(), &w, &h);
        if (expected && w == record.width && h == record.height)
            Check(std::memcmp(expected, image->pixels, pixels * 4) == 0);
        else
            Check(std::all_of(image->pixels, image->pixels + pixels * 4, [](uint8_t b) { return b == 0; }));
        WebPFree(expected);
    }
    return 0;
}
