#pragma once
#include "engine/DrawRecord.h"
#include "engine/GlyphQuad.h"
#include "engine/PixelRect.h"

#include <cstddef>
#include <vector>

// A frame's drawing calls in order, kept so that two frames can be compared and a frame drawn
// again. Clearing keeps the memory, so a list refilled every frame stops allocating.
class DrawList {
public:
    void Clear();
    // The batch's quads are copied into the list.
    void Add(const DrawRecord& record, const GlyphQuad* quads = nullptr, int count = 0);
    size_t Size() const { return records.size(); }
    const DrawRecord& At(size_t i) const { return records[i]; }

    // Whether call i of this list draws the pixels call j of the other draws, over the same ones.
    bool Same(size_t i, const DrawList& other, size_t j) const;
    // The pixels call i can change: its reach, narrowed by its clip.
    PixelRect Bounds(size_t i) const;
    // Sets call i's state on the engine and makes the call again. With an area it changes only
    // pixels inside it (a clear becomes a fill of the area, as clearing ignores the clip).
    void Replay(size_t i, GraphicsEngine& engine, const PixelRect* area) const;
    bool Uses(const Texture* texture) const;

private:
    std::vector<DrawRecord> records;
    std::vector<GlyphQuad> quads;
};

// Where frames drawn from the calls [beforeBegin, beforeEnd) of one list and [afterBegin,
// afterEnd) of another over the same picture may differ: the reach of the calls between their
// common start and their common end. Empty when the calls are the same.
PixelRect ChangedArea(const DrawList& before, size_t beforeBegin, size_t beforeEnd, const DrawList& after,
                      size_t afterBegin, size_t afterEnd);
