#pragma once
#include "engine/Block.h"

#include <cstdint>
#include <string>

class GraphicsEngine;
class KFont;
struct Color;
struct Texture;

// The drawing calls of every window, widget and the world view. Each fills its defaults
// and forwards to the window's graphics engine (or to a font for text); with no engine
// nothing is drawn. The only state is the colour last given to SetColor.
class KGraphics : public Block {
public:
    bool BeginScene();
    void Clear(uint32_t color);
    void Present();
    void SetColor(uint32_t color);
    // 1 blend, 2 additive, 3 multiply, 0 none.
    void SetBlendMode(int mode);
    void SetFiltering(bool nearest);
    void SetClip(float x1, float y1, float x2, float y2);
    void ResetClip();
    void BeginCapture();
    void EndCapture();
    // The capture's area from its top-left corner (see GraphicsEngine::DrawCapture).
    void DrawCapture(int x, int y, int w, int h, int srcW, int srcH) { DrawCapture(x, y, w, h, 0, 0, srcW, srcH); }
    void DrawCapture(int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH);
    // Leaves the engine's current colour white.
    void FillRect(uint32_t color, int x, int y, int w, int h);
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t c1, uint32_t c2, uint32_t c3);
    // A grid of corner colours shaded between them (see GraphicsEngine::FillShadedGrid).
    void FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell);
    // The light's shade and tint grids (see GraphicsEngine::FillLight).
    void FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y, float cell);
    // A one-pixel frame, light at the top and left, dark at the bottom and right, filled
    // inside unless the fill is fully transparent.
    void DrawBevelBox(int x, int y, int w, int h, uint32_t light, uint32_t dark, uint32_t fill);
    // Zeros mean the whole texture at its own size: w and h when both are 0, texW and texH
    // when both are 0, the source's far corner when srcX2 and srcY2 are both 0.
    void DrawSprite(Texture* texture, int x, int y, int w = 0, int h = 0, float texW = 0, float texH = 0,
                    float srcX1 = 0, float srcY1 = 0, float srcX2 = 0, float srcY2 = 0, float angle = 0,
                    bool rotate = false);
    // Source from the top of the picture; one colour per corner.
    void DrawSpriteColored(Texture* texture, int x, int y, int w, int h, float texW, float texH, float srcX,
                           float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4);
    // Repeats the texture over the rectangle in the remembered colour; the last column and
    // row show the left and top part of the picture.
    void DrawTiled(Texture* texture, int x, int y, int w, int h);
    // The sprite of the window's store, tiled; nothing for a sprite the store does not hold.
    void DrawTiledSprite(int sprite, int x, int y, int w, int h);
    // In the given font or else the window's default font; with outline the text is first drawn
    // in black (the colour's alpha) one pixel left, up, right and down. Nothing without a font.
    void DrawText(const std::string& text, int x, int y, Color* color, bool outline, KFont* font);

private:
    GraphicsEngine* Engine() const;

    uint32_t color = 0xffffffff;
};
