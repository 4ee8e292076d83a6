#pragma once
#include "engine/GraphicsEngine.h"
#include "engine/GlyphQuad.h"
#include "engine/Image.h"

#include <string>
#include <vector>

// A graphics engine that draws nothing and records every call with its arguments, so that
// drawing code can be tested call by call. Text() gives a call as one line, for example
// "FillRect(0xff0000ff, 1, 2, 3, 4, 0, false)": colours as 0xAABBGGRR in hex, floats as %g,
// bools as true/false, a texture as "tex" (or "null").
class RecordingGraphicsEngine : public GraphicsEngine {
public:
    struct Call {
        std::string op;
        std::string args;
        const Texture* texture = nullptr;
        std::vector<GlyphQuad> quads; // DrawTextureBatch only
        std::string Text() const { return op + "(" + args + ")"; }
    };

    // Every call so far, in order.
    std::vector<Call> calls;
    // While keepUploads is set, copies of the pictures given to CreateTexture, in order.
    bool keepUploads = false;
    std::vector<Image> uploads;
    // The engine's current colour, kept the way the SDL engine keeps it.
    uint32_t currentColor = 0xffffffff;
    // What Create and BeginScene answer.
    bool createResult = true;
    bool beginSceneResult = true;
    // The clip last set, and whether drawing goes into the capture: ReachableArea answers as the
    // SDL engine does, the window's client size (or the capture's) within the clip.
    bool clipped = false;
    float clip[4] = {};
    bool capturing = false;

    // The text of every call, or of the calls of one operation.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(const std::string& op) const;
    void Reset() {
        calls.clear();
        uploads.clear();
    }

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
    PixelRect ReachableArea() override;
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW, float srcH) override;
    void SetFiltering(bool nearest) override;
    void SetBlendMode(int mode) override;
    void RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) override;
    std::unique_ptr<uint8_t[]> ReadPixels(int x, int y, int w, int h) override;

private:
    Call& Record(std::string op, std::string args, const Texture* texture = nullptr);
};

// Formatting helpers for expected call texts.
std::string HexColor(uint32_t color);

class KWindow;
// Makes a recording engine the window's engine and returns it (the window owns it).
RecordingGraphicsEngine& InstallRecordingEngine(KWindow& window);
