/*
 * Records a window's drawing for a frame, then shows it in one of two ways. ShowPicture repairs a
 * kept picture and copies it over; ShowOverBackground replays the background on the window and
 * blends the interface layer on top. EndFrame chooses between them from what changed since the
 * last frame. Both rely on stale areas that grow until the picture or layer concerned is redrawn.
 */
#include "engine/FrameCache.h"

#include "engine/GraphicsEngine.h"
#include "engine/KWindow.h"

#include <utility>

namespace {

long long Area(const PixelRect& r) {
    // Widened before multiplying, so that 50000 by 50000 gives 2500000000 instead of overflowing
    // an int.
    return r.Empty() ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

} // namespace

FrameCache::FrameCache(KWindow& window) : window(window) {}

FrameCache::~FrameCache() { Reset(); }

void FrameCache::Reset() {
    // The window must stop drawing into the recorder before a frame in progress is dropped.
    if (recording) {
        window.RedirectDrawing(nullptr);
        recorder.Stop();
        recording = false;
    }
    picture.reset();
    layer.Reset();
    last.Clear();
    haveLast = false;
    pictureStale = {};
    layerStale = {};
    shownContent = 0;
    refusedWidth = 0;
    refusedHeight = 0;
}

bool FrameCache::BeginFrame() {
    if (recording)
        return false;
    device = window.GetGraphicsEngine();
    const int w = window.GetWidth();
    const int h = window.GetHeight();
    if (!device || (w == refusedWidth && h == refusedHeight))
        return false;
    if (!picture || picture->width != w || picture->height != h) {
        picture.reset(new Texture);
        layer.Reset();
        // A new picture has no valid pixels; without a last frame to compare, EndFrame treats its
        // whole area as changed.
        haveLast = false;
        if (!device->CreateRenderTarget(picture.get(), w, h, false)) {
            picture.reset();
            refusedWidth = w;
            refusedHeight = h;
            return false;
        }
    }
    const DrawState start;
    // The device and the recorder must start from the same state, or the first records would carry
    // settings the device never had.
    ApplyState(start, *device, nullptr);
    recorder.Start(device, start);
    window.RedirectDrawing(&recorder);
    recording = true;
    return true;
}

void FrameCache::BeginInterface() {
    if (recording)
        recorder.MarkInterface();
}

void FrameCache::EndFrame() {
    if (!recording)
        return;
    recording = false;
    window.RedirectDrawing(nullptr);
    recorder.Stop();
    lastRedrawn = 0;
    lastLayer = 0;
    lastCopied = 0;
    DrawList& drawn = recorder.Records();
    const size_t interfaceStart = recorder.InterfaceStart();
    const PixelRect all{0, 0, picture->width, picture->height};
    PixelRect background = all;
    PixelRect front = all;
    if (recorder.PassingThrough()) {
        // Already drawn on the window, in a way the records cannot repeat.
        haveLast = false;
    } else if (haveLast) {
        // Background and interface are compared separately, so an added background call does not
        // shift the interface calls out of step.
        background = ChangedArea(last, 0, lastInterfaceStart, drawn, 0, interfaceStart).Intersect(all);
        front = ChangedArea(last, lastInterfaceStart, last.Size(), drawn, interfaceStart, drawn.Size()).Intersect(all);
    }
    // Only one of the two is brought up to date in a frame, so the other's changes must add up
    // until its turn.
    pictureStale = pictureStale.Union(background).Union(front);
    layerStale = layerStale.Union(front);
    if (!recorder.PassingThrough()) {
        // While the background moves the interface waits in its layer; the picture is for frames at rest.
        const bool backgroundMoved = haveLast && !background.Empty() && interfaceStart > 0;
        if (!backgroundMoved || !ShowOverBackground(drawn, interfaceStart))
            ShowPicture(drawn);
        ApplyState(recorder.State(), *device, nullptr);
        haveLast = true;
    }
    // The swap makes this frame the one to compare with and gives the recorder the older list,
    // which Start clears for reuse.
    std::swap(last, drawn);
    lastInterfaceStart = interfaceStart;
}

// With the window kept, a changed area of 2 by 16 costs 32 pixels redrawn and 32 copied. If the
// window shows something else, the copy covers the whole picture.
void FrameCache::ShowPicture(const DrawList& drawn) {
    const PixelRect changed = pictureStale;
    // Nothing but the picture was drawn into the window since it was last copied there.
    const bool windowKept = shownContent != 0 && device->WindowContent() == shownContent;
    if (changed.Empty() && windowKept)
        return;
    if (!changed.Empty()) {
        device->SetRenderTarget(picture.get());
        // Unchanged calls that touch the area are replayed too, in order, because what lies under
        // and over the change must be rebuilt.
        for (size_t i = 0; i < drawn.Size(); ++i)
            if (drawn.Bounds(i).Overlaps(changed))
                drawn.Replay(i, *device, &changed);
        device->SetRenderTarget(nullptr);
        lastRedrawn = Area(changed);
        pictureStale = {};
    }
    const PixelRect copied = windowKept ? changed : PixelRect{0, 0, picture->width, picture->height};
    ApplyState(DrawState{}, *device, nullptr);
    DrawPicturePart(*device, picture.get(), copied);
    // Asked after the copy, which itself draws into the window.
    shownContent = device->WindowContent();
    lastCopied = Area(copied);
}

// Returns false before drawing the background, so the caller can still fall back on ShowPicture.
// The layer's stale area is cleared only once its update succeeds.
bool FrameCache::ShowOverBackground(const DrawList& drawn, size_t interfaceStart) {
    if (!InterfaceLayer::CanHold(drawn, interfaceStart))
        return false;
    const PixelRect changed = layerStale;
    if (!layer.Update(*device, drawn, interfaceStart, changed, picture->width, picture->height))
        return false;
    lastLayer = layer.RedrawnPixels();
    layerStale = {};
    for (size_t i = 0; i < interfaceStart; ++i)
        drawn.Replay(i, *device, nullptr);
    layer.Show(*device);
    return true;
}
