#include "world/MinimapArea.h"

#include "engine/Clock.h"
#include "engine/GraphicsEngine.h"
#include "engine/Image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Unexplored ground on this floor is drawn as water, so the surface never shows holes.
constexpr int GroundFloor = 7;

// Flag bits of a cell, applied in this order; payloads follow in the order 0x10, 0x20, 0x40, 0x80.
constexpr uint8_t KindThree = 0x01;
constexpr uint8_t KindOne = 0x02;
constexpr uint8_t KindTwo = 0x04;
constexpr uint8_t KindSix = 0x08;
constexpr uint8_t KindPayload = 0x10;
constexpr uint8_t FurtherPayload = 0x20;
constexpr uint8_t SpeedPayload = 0x40;
// The cell's kind repeats in the next r cells of the row, which are not sent.
constexpr uint8_t Run = 0x80;
// A cell's bytes by its flag byte: the flag byte, then one payload byte per bit of its upper half.
constexpr std::array<uint8_t, 256> CellBytes = [] {
    std::array<uint8_t, 256> counts{};
    for (unsigned flags = 0; flags < counts.size(); ++flags)
        counts[flags] = static_cast<uint8_t>(1 + std::popcount(flags >> 4));
    return counts;
}();
// The longest cell: the flag byte and all four payload bytes.
constexpr size_t MaxCellBytes = *std::max_element(CellBytes.begin(), CellBytes.end());

// Reads bytes in order; past the end it yields 0 and remembers that it ran out.
class CellReader {
public:
    CellReader(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}
    uint8_t Next() {
        if (used >= size) {
            ranOut = true;
            return 0;
        }
        return bytes[used++];
    }
    bool AtEnd() const { return used >= size; }
    size_t Used() const { return used; }
    bool RanOut() const { return ranOut; }

private:
    const uint8_t* bytes;
    size_t size;
    size_t used = 0;
    bool ranOut = false;
};

// The one picture every area's texture is drawn into before its upload (main thread only). A
// buffer of its own per upload, freed after, left a hole the size of a picture in the heap beside
// every cached area: an eighth more memory for a full cache.
Image& PictureBuffer() {
    static Image picture;
    if (!picture.pixels)
        picture.Allocate(MinimapArea::Size, MinimapArea::Size);
    return picture;
}

} // namespace

uint32_t MinimapKindColor(uint8_t kind, int floor) {
    if (kind == MinimapKind::Unknown && floor == GroundFloor)
        kind = MinimapKind::Blocked;
    switch (kind) {
    case 1:
        return 0xFF659E0F;
    case 2:
        return 0xFF143860;
    case 3:
        return 0xFFB81616;
    case 4:
        return 0xFFE8CC37;
    case 5:
        return 0xFFFFFFFF;
    case 6:
    case 7:
        return 0xFFAAAAAA;
    default:
        return 0;
    }
}

Texture* MinimapArea::GetTexture(GraphicsEngine& engine) {
    if (!loaded)
        return nullptr;
    if (dirty || !texture) {
        BuildTexture(engine);
        dirty = false;
    }
    return texture.get();
}

int MinimapArea::GetFadeAlpha() const {
    if (!loaded)
        return 0;
    // The tick wraps and is negative for half its range; the unsigned distance from the load is not.
    uint32_t elapsed = static_cast<uint32_t>(Clock::Now()) - loadedAt;
    if (elapsed > static_cast<uint32_t>(FadeMs))
        return 255;
    return static_cast<int>(static_cast<double>(elapsed) / FadeMs * 255.0);
}

void MinimapArea::BuildTexture(GraphicsEngine& engine) {
    Image& image = PictureBuffer();
    uint8_t* pixels = image.pixels;
    std::memset(pixels, 0, static_cast<size_t>(Size) * Size * 4);
    for (int cx = 0; cx < Size; ++cx) {
        for (int cy = 0; cy < Size; ++cy) {
            uint32_t color = MinimapKindColor(At(cx, cy).kind, floor);
            // Pictures are stored bottom-up in blue, green, red, alpha order.
            uint8_t* p = pixels + (static_cast<size_t>(Size - 1 - cy) * Size + cx) * 4;
            p[0] = static_cast<uint8_t>(color);
            p[1] = static_cast<uint8_t>(color >> 8);
            p[2] = static_cast<uint8_t>(color >> 16);
            p[3] = static_cast<uint8_t>(color >> 24);
        }
    }
    OwnedTexture made(new Texture);
    made->width = Size;
    made->height = Size;
    made->extentX = Size;
    made->extentY = Size - 1;
    made->translucent = true;
    engine.CreateTexture(made.get(), &image, true);
    texture = std::move(made);
}

size_t DecodeMinimapCells(MinimapArea& area, const uint8_t* bytes, size_t size, bool* complete) {
    CellReader reader(bytes, size);
    bool whole = true;
    if (reader.Next() == 0) {
        for (int y = 0; y < MinimapArea::Size && whole; ++y) {
            for (int x = 0; x < MinimapArea::Size; ++x) {
                // What is not sent stays as it is.
                if (reader.AtEnd()) {
                    whole = false;
                    break;
                }
                uint8_t flags = reader.Next();
                MinimapCell& cell = area.At(x, y);
                if (flags & KindThree)
                    cell.kind = 3;
                if (flags & KindOne)
                    cell.kind = 1;
                if (flags & KindTwo)
                    cell.kind = 2;
                if (flags & KindSix)
                    cell.kind = 6;
                if (flags & KindPayload)
                    cell.kind = reader.Next();
                if (flags & FurtherPayload)
                    cell.further = reader.Next();
                if (flags & SpeedPayload)
                    cell.speed = reader.Next();
                int run = (flags & Run) ? reader.Next() : 0;
                for (int i = 1; i <= run && x + i < MinimapArea::Size; ++i)
                    area.At(x + i, y).kind = cell.kind;
                x += run;
            }
        }
    }
    if (complete)
        *complete = whole && !reader.RanOut();
    return reader.Used();
}

// Stepping over needs no cell: a flag byte says how many payload bytes follow it, one per bit of
// its upper half, the run count last. Ends where the walk above ends, whole or cut. Every server
// minimap area is walked so, cell by cell: a cell's length comes from one table, and the bounds
// are asked for only near the end of the bytes.
size_t MeasureMinimapCells(const uint8_t* bytes, size_t size, bool* complete) {
    auto cut = [size, complete] {
        if (complete)
            *complete = false;
        return size;
    };
    if (size == 0)
        return cut();
    size_t at = 1;
    if (bytes[0] == 0) {
        for (int y = 0; y < MinimapArea::Size; ++y) {
            for (int x = 0; x < MinimapArea::Size; ++x) {
                if (size - at < MaxCellBytes && (at == size || CellBytes[bytes[at]] > size - at))
                    return cut();
                const uint8_t flags = bytes[at];
                at += CellBytes[flags];
                // The run count is the cell's last byte; a cell without a run skips none.
                x += (flags & Run) ? bytes[at - 1] : 0;
            }
        }
    }
    if (complete)
        *complete = true;
    return at;
}
