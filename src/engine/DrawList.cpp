/*
 * Records drawing calls so that two lists can be compared and the calls played again on an engine,
 * whole or within one area. Each record holds a call's arguments and the state it was made under;
 * the quads of all batches lie in one shared array, to which a record points by index and count.
 * ChangedArea compares two ranges of records and gives the rectangle outside which both draw the
 * same. Replay can then be limited to such a rectangle.
 */
#include "engine/DrawList.h"

#include "engine/GraphicsEngine.h"

#include <algorithm>

namespace {

constexpr int BlendNone = 0;

// firstQuad is left out on purpose: the same batch may lie at different places in two lists, and
// Same compares the quads themselves. The revision catches a texture whose content changed behind
// the same pointer.
bool SameCall(const DrawRecord& a, const DrawRecord& b) {
    return a.kind == b.kind && a.state == b.state && a.texture == b.texture && a.revision == b.revision &&
           std::equal(std::begin(a.values), std::end(a.values), std::begin(b.values)) &&
           std::equal(std::begin(a.colors), std::end(a.colors), std::begin(b.colors)) && a.rotate == b.rotate &&
           a.quadCount == b.quadCount;
}

} // namespace

void DrawList::Clear() {
    records.clear();
    quads.clear();
}

void DrawList::Add(const DrawRecord& record, const GlyphQuad* batch, int count) {
    records.push_back(record);
    DrawRecord& added = records.back();
    // An index rather than a pointer, since the array may move as it grows. It must be taken
    // before the batch is appended.
    added.firstQuad = static_cast<uint32_t>(quads.size());
    added.quadCount = batch && count > 0 ? static_cast<uint32_t>(count) : 0;
    if (added.quadCount > 0)
        quads.insert(quads.end(), batch, batch + count);
}

bool DrawList::Same(size_t i, const DrawList& other, size_t j) const {
    const DrawRecord& a = records[i];
    const DrawRecord& b = other.records[j];
    if (!SameCall(a, b))
        return false;
    auto first = quads.begin() + a.firstQuad;
    return std::equal(first, first + a.quadCount, other.quads.begin() + b.firstQuad);
}

bool DrawList::Uses(const Texture* texture) const {
    return std::any_of(records.begin(), records.end(), [texture](const DrawRecord& r) { return r.texture == texture; });
}

// Gives a rectangle the call cannot draw outside of. It may be too large but must not be too
// small, or a change would be missed; so anything rotated counts as everything.
PixelRect DrawList::Bounds(size_t i) const {
    const DrawRecord& r = records[i];
    const float* v = r.values;
    PixelRect reach;
    switch (r.kind) {
    case DrawKind::Clear:
        // Clearing ignores the clip.
        return PixelRect::Everything();
    case DrawKind::FillRect:
    case DrawKind::Texture:
        reach = r.rotate ? PixelRect::Everything() : PixelRect::Around(v[0], v[1], v[0] + v[2], v[1] + v[3]);
        break;
    case DrawKind::TextureColored:
        reach = PixelRect::Around(v[0], v[1], v[0] + v[2], v[1] + v[3]);
        break;
    case DrawKind::FillTriangle:
        reach = PixelRect::Around(std::min({v[0], v[2], v[4]}), std::min({v[1], v[3], v[5]}),
                                  std::max({v[0], v[2], v[4]}), std::max({v[1], v[3], v[5]}));
        break;
    case DrawKind::TextureBatch:
        for (uint32_t q = r.firstQuad; q < r.firstQuad + r.quadCount; ++q)
            reach = reach.Union(
                PixelRect::Around(quads[q].x, quads[q].y, quads[q].x + quads[q].w, quads[q].y + quads[q].h));
        break;
    }
    if (!r.state.clipped)
        return reach;
    const float* c = r.state.clip;
    return reach.Intersect(PixelRect::Covering(c[0], c[1], c[2], c[3]));
}

void DrawList::Replay(size_t i, GraphicsEngine& engine, const PixelRect* area) const {
    const DrawRecord& r = records[i];
    ApplyState(r.state, engine, area);
    const float* v = r.values;
    const uint32_t* c = r.colors;
    switch (r.kind) {
    case DrawKind::Clear:
        if (!area) {
            engine.Clear(c[0]);
            break;
        }
        // The engine's Clear covers the whole target, so within an area it becomes a fill.
        // Blending is off so that the colour replaces what is there, alpha included, as a clear
        // does.
        ApplyState(DrawState{r.state.color, BlendNone}, engine, area);
        engine.FillRect(c[0], static_cast<float>(area->left), static_cast<float>(area->top),
                        static_cast<float>(area->right - area->left), static_cast<float>(area->bottom - area->top), 0,
                        false);
        break;
    case DrawKind::FillRect:
        engine.FillRect(c[0], v[0], v[1], v[2], v[3], v[4], r.rotate);
        break;
    case DrawKind::FillTriangle:
        engine.FillTriangle(c[0], c[1], c[2], v[0], v[1], v[2], v[3], v[4], v[5]);
        break;
    case DrawKind::Texture:
        engine.DrawTexture(r.texture, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], r.rotate);
        break;
    case DrawKind::TextureColored:
        engine.DrawTextureColored(r.texture, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], c[0], c[1],
                                  c[2], c[3]);
        break;
    case DrawKind::TextureBatch:
        engine.DrawTextureBatch(r.texture, quads.data() + r.firstQuad, static_cast<int>(r.quadCount));
        break;
    }
}

PixelRect ChangedArea(const DrawList& before, size_t beforeBegin, size_t beforeEnd, const DrawList& after,
                      size_t afterBegin, size_t afterEnd) {
    size_t first = 0;
    const size_t n = beforeEnd - beforeBegin;
    const size_t m = afterEnd - afterBegin;
    // Equal calls at the start and end are skipped. For A B C against A X C, first and last are
    // both 1, leaving the bounds of B and X.
    while (first < n && first < m && before.Same(beforeBegin + first, after, afterBegin + first))
        ++first;
    size_t last = 0;
    // The limits keep the tail from running into the matched start: for A A against A A A, first
    // is 2 and last stays 0, so just the third A counts.
    while (last < n - first && last < m - first && before.Same(beforeEnd - 1 - last, after, afterEnd - 1 - last))
        ++last;
    PixelRect area;
    for (size_t i = beforeBegin + first; i < beforeEnd - last; ++i)
        area = area.Union(before.Bounds(i));
    for (size_t i = afterBegin + first; i < afterEnd - last; ++i)
        area = area.Union(after.Bounds(i));
    return area;
}
