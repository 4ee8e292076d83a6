#pragma once
#include "engine/GraphicsEngine.h"
#include "engine/OpenGLFunctions.h"
#include "engine/Texture.h"

#include <memory>

class NativeWindow;
struct SDL_Window;

// The graphics engine over immediate-mode OpenGL in a context SDL makes for the window (which
// must have been made for OpenGL). It draws the pictures the SDL engine draws: sources, rotation,
// clipping, blend modes and the capture follow the interface, not the older conventions of this
// engine's first form (sources by origin and size, a capture copied out of the back buffer).
//
// Pictures keep their stored rows bottom-up in the texture, so that texture row 0 is the bottom
// row as shown; drawing into a texture (render targets, the capture) keeps that order too.
class OpenGLEngine : public GraphicsEngine {
public:
    explicit OpenGLEngine(NativeWindow* nativeWindow);
    ~OpenGLEngine() override;
    OpenGLEngine(const OpenGLEngine&) = delete;
    OpenGLEngine& operator=(const OpenGLEngine&) = delete;

    // False, with the reason in SDL_GetError, when the window has no OpenGL context or the
    // driver lacks what the engine needs.
    bool Create() override;
    bool Init() override;
    void CreateTexture(Texture* texture, const Image* image, bool nearest) override;
    void SetColor(uint32_t color) override;
    void Clear(uint32_t color) override;
    // Makes the context current again, in case other code made another one current.
    bool BeginScene() override;
    void Present() override;
    // Rotation turns about the top-left corner.
    void FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) override;
    void FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2, float x3,
                      float y3) override;
    void FillTriangles(const ColouredVertex* vertices, int count) override;
    void DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH, float srcX1,
                     float srcY1, float srcX2, float srcY2, float angle, bool rotate) override;
    void DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                            float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4) override;
    void DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) override;
    void SetClip(float x1, float y1, float x2, float y2) override;
    void ResetClip() override;
    PixelRect ReachableArea() override;
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH) override;
    void SetBlendMode(int mode) override;
    void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) override;
    std::unique_ptr<uint8_t[]> ReadPixels(int x, int y, int w, int h) override;
    bool CreateRenderTarget(Texture* texture, int w, int h, bool translucent) override;
    void SetRenderTarget(Texture* texture) override;
    bool ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) override;
    void UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) override;
    uint64_t WindowContent() override { return windowContent; }

    // The calls as loaded, for measuring the engine against them.
    const OpenGLFunctions& Functions() const { return gl; }

private:
    SDL_Window* RenderWindow() const;
    // Sends drawing to a texture's framebuffer (0: the window) with a matching projection.
    void DrawInto(uint32_t framebuffer, int w, int h);
    // How fills and triangles combine (the chosen blend mode) or textures do (alpha blending).
    void BlendFills();
    void BlendTextures();
    void ApplyBlend(int mode);
    void Untextured();
    void Drawn();
    void ApplyColor(uint32_t color);

    NativeWindow* nativeWindow;
    OpenGLFunctions gl;
    void* context = nullptr;
    OwnedTexture capture;
    ScreenshotCallback screenshotCallback;
    int screenshotX = 0, screenshotY = 0, screenshotW = 0, screenshotH = 0;
    uint32_t currentColor = 0xffffffff;
    int blendMode = 1;
    int appliedBlend = -1;
    // The size of what drawing goes into now: the window or a texture.
    int targetWidth = 0;
    int targetHeight = 0;
    // The clip as set, for ReachableArea.
    bool clipped = false;
    PixelRect clip;
    uint32_t currentFramebuffer = 0;
    bool drawingToWindow = true;
    // The window's pixels change with every drawing into it and with every swap.
    uint64_t windowContent = 1;
};
