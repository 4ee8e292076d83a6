#pragma once
#include "engine/DrawRecorder.h"
#include "engine/InterfaceLayer.h"
#include "engine/PixelRect.h"
#include "engine/Texture.h"

class GraphicsEngine;
class KWindow;

// Keeps the last frame in a window-sized picture. The drawing between BeginFrame and EndFrame is
// recorded rather than drawn; EndFrame compares the calls with those of the last frame, redraws
// into the picture only the pixels that the differing calls reach (every call that touches them,
// clipped to them), and copies the picture to the window: only those pixels where the window still
// shows the rest of the picture (see GraphicsEngine::WindowContent). A screen at rest then costs no
// copy, and a blinking caret the caret's few pixels. The pixels are those of drawing straight
// into the window: the picture has the window's pixel format, and any call the records cannot
// stand for (see DrawRecorder) makes the frame be drawn straight after all.
//
// A frame may mark where its interface starts. While only the calls before the mark change (a
// background picture fading into the next), the calls after it are kept in an InterfaceLayer
// instead, and the frame is the background's calls plus one blend of that layer.
class FrameCache {
public:
    explicit FrameCache(KWindow& window);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Starts recording the window's drawing from a known state (opaque white, blending, no clip);
    // false, with nothing recorded, where the engine cannot keep a picture.
    bool BeginFrame();
    // The calls from here on are the interface, drawn over the background's.
    void BeginInterface();
    // Stops recording and shows the frame, leaving the engine in the state the recorded calls left.
    void EndFrame();
    // Forgets the pictures; the next frame is drawn whole. Needed before the engine goes.
    void Reset();

    // How many pixels the last EndFrame redrew into the picture and into the layer (0: each was
    // shown as it was, or not used).
    long long LastRedrawnPixels() const { return lastRedrawn; }
    long long LastLayerPixels() const { return lastLayer; }
    // Whether the last EndFrame copied the picture to the window (not where the window still
    // showed it, nor while the background moved), and how many of its pixels: only the redrawn
    // ones where the window still showed the rest.
    bool LastCopied() const { return lastCopied > 0; }
    long long LastCopiedPixels() const { return lastCopied; }

private:
    void ShowPicture(const DrawList& drawn);
    bool ShowOverBackground(const DrawList& drawn, size_t interfaceStart);

    KWindow& window;
    GraphicsEngine* device = nullptr;
    DrawRecorder recorder;
    OwnedTexture picture;
    InterfaceLayer layer;
    // The last frame's calls, and where its interface started.
    DrawList last;
    size_t lastInterfaceStart = 0;
    bool haveLast = false;
    // What changed since the picture and the layer were last brought up to date.
    PixelRect pictureStale;
    PixelRect layerStale;
    // What the engine said of the window's pixels just after the picture was copied there; 0 when
    // the window may show anything else.
    uint64_t shownContent = 0;
    // A size the engine could not make a picture of; tried again after a reset.
    int refusedWidth = 0;
    int refusedHeight = 0;
    bool recording = false;
    long long lastRedrawn = 0;
    long long lastLayer = 0;
    long long lastCopied = 0;
};
