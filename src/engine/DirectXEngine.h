#pragma once
#include "engine/GraphicsEngine.h"
#include "engine/Texture.h"

#include "platform/Direct3D9Types.h"
#include "platform/TriangleRasterizer.h"

#include <memory>
#include <string>
#include <vector>

class NativeWindow;
struct IDirect3D9;
struct IDirect3DDevice9;
struct IDirect3DSurface9;

// The graphics engine over a Direct3D 9 device in windowed mode (here our own stand-in under
// platform/, which draws on the processor). Vertices are pre-transformed; textured ones and
// triangles are moved half a pixel up and left, so that Direct3D's pixel centres at whole
// coordinates meet the other engines' centres at halves.
//
// It draws the pictures the SDL engine draws: it keeps a current colour, turns rotated pictures,
// reads sources by their corners, blends fills by the blend mode, clears the capture to
// transparent and draws it as a texture faded by the current alpha, and serves screenshots.
// Filtering is one setting for all textures (SetFiltering), as Direct3D samples.
//
// Sprite pictures keep their stored rows bottom-up, so texture row 0 is the picture's bottom;
// pictures drawn into (render targets, the capture) have their top row first, as drawn.
class DirectXEngine : public GraphicsEngine {
public:
    explicit DirectXEngine(NativeWindow* nativeWindow);
    ~DirectXEngine() override;
    DirectXEngine(const DirectXEngine&) = delete;
    DirectXEngine& operator=(const DirectXEngine&) = delete;

    // False when no device can be made or reset, with the reason shown in the "Error" box and
    // left in SDL_GetError.
    bool Create() override;
    bool Init() override;
    void CreateTexture(Texture* texture, const Image* image, bool nearest) override;
    void SetColor(uint32_t color) override { currentColor = color; }
    void Clear(uint32_t color) override;
    // False while the device is lost, or when the reset of a device waiting for one fails.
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
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH) override;
    void SetFiltering(bool nearest) override;
    void SetBlendMode(int mode) override { blendMode = mode; }
    void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) override;
    // Read from the front buffer, which covers the desktop, at the window's place on it.
    std::unique_ptr<uint8_t[]> ReadPixels(int x, int y, int w, int h) override;
    bool CreateRenderTarget(Texture* texture, int w, int h, bool translucent) override;
    void SetRenderTarget(Texture* texture) override;
    bool ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) override;
    void UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) override;
    uint64_t WindowContent() override { return windowContent; }
    bool DrawsOnProcessor() override { return true; }

    // The device, for measuring the engine against bare calls of it.
    IDirect3DDevice9* Device() const { return device; }

private:
    void EnsureScene();
    void Drawn();
    void ApplyBlend(int mode);
    // Draws a quad of four corners (top-left, top-right, bottom-left, bottom-right) in strip order.
    void DrawQuad(TransformedVertex (&corners)[4]);
    void Report(const std::string& text);
    // A set-up or reset failure: reported, and left in SDL_GetError; false.
    bool Fail(const std::string& text);

    NativeWindow* nativeWindow;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS presentParameters{};
    D3DDISPLAYMODE displayMode{};
    IDirect3DSurface9* savedTarget = nullptr;
    OwnedTexture capture;
    ScreenshotCallback screenshotCallback;
    int screenshotX = 0, screenshotY = 0, screenshotW = 0, screenshotH = 0;
    uint32_t currentColor = 0xffffffff;
    int blendMode = 1;
    int appliedBlend = -1;
    bool clipped = false;
    bool sceneOpen = false;
    bool drawingToWindow = true;
    std::vector<TransformedVertex> vertices;
    // The back buffer is discarded at every Present.
    uint64_t windowContent = 1;
};
