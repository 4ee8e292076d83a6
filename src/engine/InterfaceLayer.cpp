#include "engine/InterfaceLayer.h"

#include "engine/DrawList.h"
#include "engine/GraphicsEngine.h"

#include <algorithm>

namespace {

constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;
constexpr uint32_t Transparent = 0;
// The side of the square cells in which the layer is shown or left out: small enough to leave out
// most of what the interface does not reach, large enough to keep the blends few.
constexpr int CellSize = 32;
// Rows read back and uploaded at a time: a band of a wide window's rows fits the processor's cache.
constexpr int BandRows = 16;

} // namespace

void StraightenPixels(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t alpha = p >> 24;
        if (alpha == 255)
            continue;
        if (alpha == 0) {
            pixels[i] = Transparent;
            continue;
        }
        auto up = [alpha](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha); };
        pixels[i] = alpha << 24 | up(p >> 16 & 0xff) << 16 | up(p >> 8 & 0xff) << 8 | up(p & 0xff);
    }
}

bool InterfaceLayer::CanHold(const DrawList& list, size_t first) {
    for (size_t i = first; i < list.Size(); ++i) {
        const DrawRecord& r = list.At(i);
        if (r.kind == DrawKind::Clear)
            return false;
        // Textures carry their own blending; fills take the engine's.
        if ((r.kind == DrawKind::FillRect || r.kind == DrawKind::FillTriangle) && r.state.blendMode != BlendAlpha)
            return false;
    }
    return true;
}

void InterfaceLayer::Reset() {
    target.reset();
    shown.reset();
    pixels = {};
    parts.clear();
}

void InterfaceLayer::FindParts(const DrawList& list, size_t first, int w, int h) {
    const int columns = (w + CellSize - 1) / CellSize;
    const int rows = (h + CellSize - 1) / CellSize;
    reached.assign(static_cast<size_t>(columns) * rows, false);
    const PixelRect all{0, 0, w, h};
    for (size_t i = first; i < list.Size(); ++i) {
        const PixelRect r = list.Bounds(i).Intersect(all);
        if (r.Empty())
            continue;
        const int left = r.left / CellSize;
        const int right = (r.right - 1) / CellSize;
        for (int row = r.top / CellSize; row <= (r.bottom - 1) / CellSize; ++row)
            std::fill_n(reached.begin() + row * columns + left, right - left + 1, true);
    }
    // Runs of reached cells along each row; a run under one just as wide lengthens that one.
    parts.clear();
    for (int row = 0; row < rows; ++row) {
        const auto cells = reached.begin() + row * columns;
        for (int column = 0; column < columns;) {
            if (!cells[column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && cells[column])
                ++column;
            const PixelRect run{start * CellSize, row * CellSize, std::min(column * CellSize, w),
                                std::min((row + 1) * CellSize, h)};
            auto above = std::find_if(parts.begin(), parts.end(), [&run](const PixelRect& p) {
                return p.left == run.left && p.right == run.right && p.bottom == run.top;
            });
            if (above != parts.end())
                above->bottom = run.bottom;
            else
                parts.push_back(run);
        }
    }
}

bool InterfaceLayer::Update(GraphicsEngine& device, const DrawList& list, size_t first, const PixelRect& area, int w,
                            int h) {
    const PixelRect all{0, 0, w, h};
    PixelRect redrawn = area.Intersect(all);
    redrawnPixels = 0;
    if (!target || target->width != w || target->height != h) {
        Reset();
        target.reset(new Texture);
        shown.reset(new Texture);
        // Both are filled whole below.
        if (!device.CreateRenderTarget(target.get(), w, h, true) ||
            !device.CreateRenderTarget(shown.get(), w, h, true)) {
            Reset();
            return false;
        }
        redrawn = all;
    }
    FindParts(list, first, w, h);
    if (redrawn.Empty())
        return true;
    const int rw = redrawn.right - redrawn.left;
    const int rh = redrawn.bottom - redrawn.top;
    device.SetRenderTarget(target.get());
    ApplyState(DrawState{Transparent, BlendNone}, device, &redrawn);
    device.FillRect(Transparent, static_cast<float>(redrawn.left), static_cast<float>(redrawn.top),
                    static_cast<float>(rw), static_cast<float>(rh), 0, false);
    for (size_t i = first; i < list.Size(); ++i)
        if (list.Bounds(i).Overlaps(redrawn))
            list.Replay(i, device, &redrawn);
    // Read, straightened and uploaded a band of rows at a time, while the band is in the cache.
    bool read = true;
    for (int top = redrawn.top; top < redrawn.bottom; top += BandRows) {
        const int rows = std::min(BandRows, redrawn.bottom - top);
        pixels.resize(static_cast<size_t>(rw) * rows);
        read = device.ReadTargetPixels(redrawn.left, top, rw, rows, pixels.data());
        if (!read)
            break;
        StraightenPixels(pixels.data(), pixels.size());
        device.UpdateTexture(shown.get(), redrawn.left, top, rw, rows, pixels.data());
    }
    device.SetRenderTarget(nullptr);
    if (!read) {
        Reset();
        return false;
    }
    redrawnPixels = static_cast<long long>(rw) * rh;
    return true;
}

void InterfaceLayer::Show(GraphicsEngine& device) {
    shownPixels = 0;
    if (!shown)
        return;
    ApplyState(DrawState{}, device, nullptr);
    for (const PixelRect& part : parts) {
        DrawPicturePart(device, shown.get(), part);
        shownPixels += static_cast<long long>(part.right - part.left) * (part.bottom - part.top);
    }
}
