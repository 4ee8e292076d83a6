#pragma once
#include "engine/Block.h"
#include "engine/ColouredVertex.h"
#include "engine/GlyphQuad.h"
#include "engine/PixelRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct Image;
struct Texture;

// Receives a screenshot: w times h pixels of red, green, blue bytes, rows bottom-up.
// The callback may take the buffer over.
using ScreenshotCallback = std::function<void(std::unique_ptr<uint8_t[]>& pixels)>;

// The abstract 2D renderer and the only path to the screen. Colours are 0xAABBGGRR words,
// coordinates window pixels with y growing downwards. The base class draws nothing, so an
// engine without a back end never shows a frame.
class GraphicsEngine : public Block {
public:
    virtual ~GraphicsEngine() = default;

    // Rebuilds the state that depends on the window size; runs after every size change.
    virtual bool Init();
    // Uploads a picture (B, G, R, A pixels, rows bottom-up) into the texture, whose size
    // the caller has set.
    virtual void CreateTexture(Texture* texture, const Image* image, bool nearest);
    // The current colour tints and fades textures, the batch and the capture.
    virtual void SetColor(uint32_t color);
    // Makes the device for the window, then runs Init; false when the engine cannot be used.
    virtual bool Create();
    virtual void Clear(uint32_t color);
    // False skips drawing this frame.
    virtual bool BeginScene();
    virtual void Present();
    // Leaves the current colour white.
    virtual void FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate);
    virtual void FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2,
                              float x3, float y3);
    // Every three vertices one triangle, as FillTriangle draws it; a count not above 0 or a
    // null pointer draws nothing, a last incomplete triangle is left out.
    virtual void FillTriangles(const ColouredVertex* vertices, int count);
    // A grid of columns by rows corner colours, row after row, corner (i, j) at (x + i * cell,
    // y + j * cell): each cell shaded between its corners as FillTriangles draws its two triangles
    // (top-left, bottom-right, bottom-left; top-left, top-right, bottom-right). Nothing for a null
    // pointer, fewer than two columns or rows, or a cell not above 0.
    virtual void FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell);
    // The light: two grids of the same cells (see FillShadedGrid), the shade drawn in the blend mode
    // set (the light's is 1, blending), then the tint added (blend mode 2); blend mode 1 is set
    // afterwards.
    virtual void FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y,
                           float cell);
    // The source corners count stored rows, from the bottom of the picture; the picture is
    // shown upright, turned clockwise by angle degrees about the destination's centre when
    // rotate is set.
    virtual void DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                             float srcX1, float srcY1, float srcX2, float srcY2, float angle, bool rotate);
    // The source counts from the top of the picture as shown; one colour per corner
    // (top-left, top-right, bottom-left, bottom-right), the current colour not applied.
    virtual void DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW,
                                    float texH, float srcX, float srcY, float srcW, float srcH, uint32_t c1,
                                    uint32_t c2, uint32_t c3, uint32_t c4);
    // Each quad like DrawTextureColored with the current colour on all corners; nothing
    // for a null quad pointer or a count not above 0.
    virtual void DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count);
    // One clip rectangle between two corners, no stack.
    virtual void SetClip(float x1, float y1, float x2, float y2);
    virtual void ResetClip();
    // The pixels drawing can change now, in the coordinates callers draw in: the current target
    // (the window, the capture or a picture drawn into) within the clip. What lies wholly outside
    // them may be left out before it is sent. Everything where the engine cannot tell.
    virtual PixelRect ReachableArea();
    // Drawing between BeginCapture and EndCapture goes into a capture texture of CaptureSize
    // by CaptureSize pixels, cleared to transparent black first.
    static constexpr int CaptureSize = 1024;
    virtual void BeginCapture();
    virtual void EndCapture();
    // Draws the area (srcX, srcY, srcW, srcH) of the capture, counted from its top-left corner, into
    // (x, y, w, h), faded by the current alpha. One capture may hold several pictures side by side,
    // drawn afterwards each on its own: a GPU renderer finishes its queued drawing at every switch
    // into and out of the capture.
    virtual void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH);
    virtual void SetFiltering(bool nearest);
    // 1 alpha blending, 2 additive, 3 multiply, anything else none; for fills and triangles.
    virtual void SetBlendMode(int mode);
    // The next Present reads the rectangle of the finished frame and hands it to the
    // callback; a second request before then replaces the first.
    virtual void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback);
    // A rectangle of the screen in the screenshot layout, or null where unsupported.
    virtual std::unique_ptr<uint8_t[]> ReadPixels(int x, int y, int w, int h);
    // Makes the empty texture a w by h picture to draw into (see SetRenderTarget). An opaque one
    // has the window's own pixel format, so that drawing into it gives the pixels drawing into
    // the window gives, and is copied, not blended, when drawn; a translucent one keeps alpha.
    // False where the engine cannot.
    virtual bool CreateRenderTarget(Texture* texture, int w, int h, bool translucent);
    // Later drawing goes into a picture made by CreateRenderTarget; null goes back to the window.
    // The clip must be set again after a switch.
    virtual void SetRenderTarget(Texture* texture);
    // Reads w by h pixels at (x, y) of the current render target as 0xAARRGGBB words, rows from
    // the top; false where the engine cannot.
    virtual bool ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels);
    // Replaces w by h pixels at (x, y) of a texture made by CreateTexture or CreateRenderTarget
    // with 0xAARRGGBB words, rows from the top.
    virtual void UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels);
    // A number that stays the same while the window keeps showing the pixels it shows now: it
    // changes with any drawing into the window and with anything else that may change them (a
    // new size; every Present, where the window does not keep its pixels). 0 where the engine
    // cannot tell.
    virtual uint64_t WindowContent();
    // True where the engine draws on the processor (a software renderer): there a pass over the
    // pixels made by the caller costs less than the engine's own blending, elsewhere more.
    virtual bool DrawsOnProcessor();
    // A picture with an opaque white pixel at (x, y), counted from its top-left corner. Where each
    // switch between drawing a picture and filling costs the driver a state of its own (SDL's
    // renderers off the processor), blended fills of at least 3 pixels on a side are then drawn as
    // that pixel stretched and tinted: a crowd's names and health bars alternate hundreds of times
    // a frame. Null stops it; the engine forgets the picture at Present.
    virtual void SetFillPicture(Texture* picture, int x, int y);
    // True where a text costs less drawn from a picture of itself than glyph by glyph: on the
    // processor, where each glyph is a blit, and where each draw call costs the driver a command
    // of its own (SDL's renderers on a GPU or on Mesa's llvmpipe), where each glyph is one.
    virtual bool DrawsTextFromPictures();

private:
    // The triangles of FillShadedGrid, kept between calls.
    std::vector<ColouredVertex> gridTriangles;
};
