#pragma once
#include "engine/GraphicsEngine.h"
#include "engine/PixelRect.h"

#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Window;
struct SDL_Texture;
class NativeWindow;
class ShadedGrid;

// The graphics engine over SDL2's 2D renderer, drawing into the native window's SDL window.
//
// Sprite pictures are stored bottom-up; this engine uploads them the right way up, so that
// drawing needs no flip (a flip costs a copy of every sprite in SDL's software renderer).
// Texture colour and alpha modulation follow the current colour, and the renderer's draw colour
// the colour of each fill and clear; each is only set when it differs from what SDL already has.
class SDLGraphicsEngine : public GraphicsEngine {
public:
    // Sets the render-driver and batching hints before any renderer exists.
    SDLGraphicsEngine(NativeWindow* nativeWindow, int64_t driverChoice);
    ~SDLGraphicsEngine() override;
    SDLGraphicsEngine(const SDLGraphicsEngine&) = delete;
    SDLGraphicsEngine& operator=(const SDLGraphicsEngine&) = delete;

    bool Init() override;
    void CreateTexture(Texture* texture, const Image* image, bool nearest) override;
    void SetColor(uint32_t color) override;
    bool Create() override;
    void Clear(uint32_t color) override;
    bool BeginScene() override;
    void Present() override;
    void FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) override;
    void FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2, float x3,
                      float y3) override;
    void FillTriangles(const ColouredVertex* vertices, int count) override;
    void FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell) override;
    void FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y,
                   float cell) override;
    void DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH, float srcX1,
                     float srcY1, float srcX2, float srcY2, float angle, bool rotate) override;
    void DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                            float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4) override;
    void DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) override;
    void SetClip(float x1, float y1, float x2, float y2) override;
    void ResetClip() override;
    PixelRect ReachableArea() override { return DrawableArea(); }
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH) override;
    void SetBlendMode(int mode) override;
    void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) override;
    bool CreateRenderTarget(Texture* texture, int w, int h, bool translucent) override;
    void SetRenderTarget(Texture* texture) override;
    bool ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) override;
    void UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) override;
    void SetFillPicture(Texture* picture, int x, int y) override;
    uint64_t WindowContent() override { return windowContent; }
    bool DrawsOnProcessor() override { return softwareRenderer; }
    // Every renderer of SDL's: a glyph is a copy of its own, which a GPU renderer sends to the
    // driver as a draw of its own.
    bool DrawsTextFromPictures() override { return true; }

    SDL_Renderer* GetRenderer() const { return renderer; }

private:
    // The quads, in the current colour, as one geometry call.
    void DrawQuadsAtOnce(SDL_Texture* texture, const GlyphQuad* quads, int count);
    // Draws the fill from the fill picture where SetFillPicture allows; false where it does not.
    bool FillFromPicture(uint32_t color, const PixelRect& rect);
    // A fill of the rectangle in the colour (the renderer's draw colour already) and the fill
    // blend mode.
    void FillOnRenderer(uint32_t color, const SDL_Rect& rect);

    struct ScreenshotRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SDL_Window* RenderWindow() const;
    // The renderer's draw colour, set only when it differs: most fills follow one of the same
    // colour, and a frame makes thousands.
    void UseDrawColour(uint32_t color);
    void ServeScreenshot();
    // Called by every drawing call with a function giving the pixels it may reach: a drawing into
    // the window changes its pixels, and one into the capture texture must be cleared by the next
    // capture. The reach is only worked out while capturing.
    template <typename Reach>
    void Drawn(const Reach& reach);
    void Drawn();
    // The pixels of the current target that drawing can reach: its size within the clip.
    PixelRect DrawableArea() const;
    // A streaming picture kept between calls.
    struct KeptPicture {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        uint32_t format = 0;
    };
    // The picture, made or grown to hold at least w by h pixels of the format; false when it
    // cannot be.
    bool PictureFor(KeptPicture& picture, uint32_t format, int w, int h);
    // A kept picture's top-left corner locked for writing, the size of an area of the window
    // that it is to be copied onto.
    struct LockedPicture {
        SDL_Texture* texture = nullptr;
        // The locked corner of the picture, and the area of the window.
        PixelRect corner;
        PixelRect area;
        uint32_t* pixels = nullptr;
        int pitch = 0;
    };
    // The picture, made or grown as needed, locked for the area; false when it cannot be.
    bool LockPictureFor(KeptPicture& picture, uint32_t format, const PixelRect& area, LockedPicture& locked);
    // Unlocks the picture and copies its corner onto its area with the blend mode (SetBlendMode's
    // numbers).
    void CopyLockedPicture(const LockedPicture& locked, int blendMode);
    // The format of what is drawn on, the window or the picture drawn into, where ReadDrawnArea
    // takes it (32 bits with red, green and blue in the low three bytes; a picture's top byte its
    // alpha); else SDL_PIXELFORMAT_UNKNOWN.
    uint32_t DrawnFormat();
    // The area of what is drawn on read into the picture for blending, to be copied back
    // unblended; false, with nothing locked, where its pixels cannot be blended on the processor.
    bool ReadDrawnArea(const PixelRect& area, LockedPicture& locked);
    // The window's own pixels of the area, where the software renderer draws them (its queued
    // drawing done first), in a format ReadDrawnArea takes; false where they cannot be read so.
    struct WindowPixels {
        const uint32_t* pixels = nullptr;
        int pitch = 0;
        uint32_t format = 0;
    };
    bool ReadableWindowArea(const PixelRect& area, WindowPixels& window);
    // Blends the grid's pixels over the area of the window on the processor, as SDL's software
    // renderer would blend its picture there; false, with nothing drawn, where it cannot.
    bool BlendGridOntoWindow(ShadedGrid& grid, const PixelRect& area);

    NativeWindow* nativeWindow;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* captureTarget = nullptr;
    // Whether drawing goes into the capture texture, and the part of it drawn on since it was
    // last cleared: a capture clears only that, where clearing all of it would cost each
    // creature portrait four megabytes of writes on the processor.
    bool capturing = false;
    PixelRect captureDrawn;
    // Shaded grids worked out on the processor go through this picture, copied with blending;
    // those blended onto the pixels drawn on here go through the second, in their format.
    KeptPicture gridPicture;
    KeptPicture blendedPicture;
    // The blend mode of fills, triangles and grids, as SetBlendMode numbers it.
    int fillBlendMode = 1;
    ScreenshotCallback screenshotCallback;
    ScreenshotRect screenshotRect;
    uint32_t currentColor = 0xffffffff;
    std::vector<SDL_Vertex> triangleVertices;
    // See SetFillPicture.
    Texture* fillPicture = nullptr;
    int fillPixelX = 0;
    int fillPixelY = 0;
    // See WindowContent. The software renderer draws into the window's own surface, which keeps
    // its pixels from one frame to the next; other renderers' windows do not.
    uint64_t windowContent = 1;
    bool drawingToWindow = true;
    bool softwareRenderer = false;
    // A batch's corners, kept for their room: a frame of text makes many batches.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
};

// The SDL render-driver hint for the "engine_backend" option's value.
const char* RenderDriverHint(int64_t driverChoice);
