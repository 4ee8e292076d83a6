#pragma once
#include "engine/DrawList.h"
#include "engine/GraphicsEngine.h"


// A graphics engine that keeps a frame's drawing calls as records instead of drawing them, for
// the frame cache to compare and draw later. Everything else goes to the device at once.
//
// When holding the calls could change the picture (a capture, reading pixels, a texture it holds
// being freed or uploaded again), it first draws what it holds on the device, in order, and
// from then on passes every call through: the frame is then drawn as if nothing were recorded.
class DrawRecorder : public GraphicsEngine {
public:
    DrawRecorder() = default;
    ~DrawRecorder() override;
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // Starts holding the calls meant for the device, which is in the given state.
    void Start(GraphicsEngine* device, const DrawState& deviceState);
    // Stops; the records stay until the next start.
    void Stop();

    DrawList& Records() { return records; }
    // The calls from here on are the frame's interface (see FrameCache).
    void MarkInterface();
    // Where the interface's calls start; 0 when none was marked.
    size_t InterfaceStart() const { return interfaceStart; }
    // The state the device would be in had the calls been made on it.
    const DrawState& State() const { return state; }
    bool PassingThrough() const { return passing; }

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
    void DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH, float srcX1,
                     float srcY1, float srcX2, float srcY2, float angle, bool rotate) override;
    void DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                            float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4) override;
    void DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) override;
    void SetClip(float x1, float y1, float x2, float y2) override;
    void ResetClip() override;
    // While calls are held: the clip they were made in (the frame cache draws them into a picture
    // of the window's size).
    PixelRect ReachableArea() override;
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH) override;
    void SetFiltering(bool nearest) override;
    void SetBlendMode(int mode) override;
    void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) override;
    std::unique_ptr<uint8_t[]> ReadPixels(int x, int y, int w, int h) override;
    bool CreateRenderTarget(Texture* texture, int w, int h, bool translucent) override;
    bool ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) override;
    void UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) override;
    void SetRenderTarget(Texture* texture) override;
    // The held calls are drawn on the device: where it draws decides what they cost.
    bool DrawsOnProcessor() override;
    bool DrawsTextFromPictures() override;

private:
    // Adds the record in the current state, or draws it at once while passing through.
    void Keep(DrawRecord record, const GlyphQuad* quads = nullptr, int count = 0);
    // Draws what is held on the device and passes every later call through.
    void PassThrough();

    GraphicsEngine* device = nullptr;
    DrawList records;
    DrawState state;
    size_t interfaceStart = 0;
    bool recording = false;
    bool passing = false;
};
