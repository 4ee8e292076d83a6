/*
 * Passes drawing calls on to the window's graphics engine, which is looked up anew for each call,
 * so a replaced engine is picked up at once and a missing one makes the call do nothing. Most
 * methods only forward; the others fill in default sizes, split a box or a tiled area into pieces,
 * or choose how text is drawn. The colour given to SetColor is kept here as well as in the engine,
 * because tiling passes it on explicitly. Text goes first to the window's text pictures and falls
 * back to glyph passes through the font when they decline it.
 */
#include "engine/KGraphics.h"

#include "engine/Color.h"
#include "engine/GraphicsEngine.h"
#include "engine/KFont.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextPictures.h"
#include "engine/Texture.h"

#include <cmath>

GraphicsEngine* KGraphics::Engine() const { return GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr; }

bool KGraphics::BeginScene() {
    GraphicsEngine* engine = Engine();
    return engine && engine->BeginScene();
}

void KGraphics::Clear(uint32_t clearColor) {
    if (GraphicsEngine* engine = Engine())
        engine->Clear(clearColor);
}

void KGraphics::Present() {
    if (GraphicsEngine* engine = Engine())
        engine->Present();
}

void KGraphics::SetColor(uint32_t newColor) {
    // Stored even without an engine, so that a later DrawTiled has the colour last asked for.
    color = newColor;
    if (GraphicsEngine* engine = Engine())
        engine->SetColor(newColor);
}

void KGraphics::SetBlendMode(int mode) {
    if (GraphicsEngine* engine = Engine())
        engine->SetBlendMode(mode);
}

void KGraphics::SetFiltering(bool nearest) {
    if (GraphicsEngine* engine = Engine())
        engine->SetFiltering(nearest);
}

void KGraphics::SetClip(float x1, float y1, float x2, float y2) {
    if (GraphicsEngine* engine = Engine())
        engine->SetClip(x1, y1, x2, y2);
}

void KGraphics::ResetClip() {
    if (GraphicsEngine* engine = Engine())
        engine->ResetClip();
}

void KGraphics::BeginCapture() {
    if (GraphicsEngine* engine = Engine())
        engine->BeginCapture();
}

void KGraphics::EndCapture() {
    if (GraphicsEngine* engine = Engine())
        engine->EndCapture();
}

void KGraphics::DrawCapture(int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH) {
    if (GraphicsEngine* engine = Engine())
        engine->DrawCapture(x, y, w, h, srcX, srcY, srcW, srcH);
}

void KGraphics::FillRect(uint32_t fillColor, int x, int y, int w, int h) {
    // The remembered colour is not touched here, so tiles drawn after a fill still take the colour
    // last given to SetColor although the engine's own has turned white.
    if (GraphicsEngine* engine = Engine())
        engine->FillRect(fillColor, x, y, w, h, 0, false);
}

void KGraphics::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t c1, uint32_t c2,
                             uint32_t c3) {
    if (GraphicsEngine* engine = Engine())
        engine->FillTriangle(c1, c2, c3, x1, y1, x2, y2, x3, y3);
}

void KGraphics::FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell) {
    if (GraphicsEngine* engine = Engine())
        engine->FillShadedGrid(corners, columns, rows, x, y, cell);
}

void KGraphics::FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y,
                          float cell) {
    if (GraphicsEngine* engine = Engine())
        engine->FillLight(shade, tint, columns, rows, x, y, cell);
}

void KGraphics::DrawBevelBox(int x, int y, int w, int h, uint32_t light, uint32_t dark, uint32_t fill) {
    // One opaque colour throughout covers the same pixels as a single rectangle, which costs a
    // fifth of the draws: a crowd's health bars are drawn so.
    if (light == dark && dark == fill && fill >> 24 == 0xff && w >= 2 && h >= 2) {
        FillRect(fill, x, y, w, h);
        return;
    }
    // The strips share no pixel, so translucent colours are not blended twice at the corners. For
    // a box 10 by 6 the top and bottom rows are 10 wide, the side columns 4 high and the inside 8
    // by 4. The top right corner belongs to the light row and the bottom left one to the dark row.
    FillRect(light, x, y, w, 1);
    FillRect(light, x, y + 1, 1, h - 2);
    FillRect(dark, x, y + h - 1, w, 1);
    FillRect(dark, x + w - 1, y + 1, 1, h - 2);
    if (fill >> 24)
        FillRect(fill, x + 1, y + 1, w - 2, h - 2);
}

namespace {

// A zero size means the whole texture: both the drawn size and the texture's own size.
void FillSizeDefaults(const Texture& texture, int& w, int& h, float& texW, float& texH) {
    // Defaults apply only when both values of a pair are 0; a width of 0 with a height of 10 is
    // passed on as it is.
    if (w == 0 && h == 0) {
        w = texture.width;
        h = texture.height;
    }
    if (texW == 0 && texH == 0) {
        texW = texture.width;
        texH = texture.height;
    }
}

} // namespace

void KGraphics::DrawSprite(Texture* texture, int x, int y, int w, int h, float texW, float texH, float srcX1,
                           float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    GraphicsEngine* engine = Engine();
    if (!texture || !engine)
        return;
    FillSizeDefaults(*texture, w, h, texW, texH);
    // This must follow the size defaults, since it reads the texture size they may have filled in.
    // For a 64 by 32 texture and all zeros, the far corner becomes 64, 32.
    if (srcX2 == 0 && srcY2 == 0) {
        srcX2 = texW;
        srcY2 = texH;
    }
    engine->DrawTexture(texture, x, y, w, h, texW, texH, srcX1, srcY1, srcX2, srcY2, angle, rotate);
}

void KGraphics::DrawSpriteColored(Texture* texture, int x, int y, int w, int h, float texW, float texH,
                                  float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2,
                                  uint32_t c3, uint32_t c4) {
    GraphicsEngine* engine = Engine();
    if (!texture || !engine)
        return;
    FillSizeDefaults(*texture, w, h, texW, texH);
    // Here the source is given as a width and a height, not as a far corner as in DrawSprite.
    if (srcW == 0 && srcH == 0) {
        srcW = texW;
        srcH = texH;
    }
    engine->DrawTextureColored(texture, x, y, w, h, texW, texH, srcX, srcY, srcW, srcH, c1, c2, c3, c4);
}

void KGraphics::DrawTiled(Texture* texture, int x, int y, int w, int h) {
    GraphicsEngine* engine = Engine();
    // A texture with a zero side is refused before the divisions below.
    if (!texture || !engine || texture->width == 0 || texture->height == 0)
        return;
    int tw = texture->width;
    int th = texture->height;
    // The division is done in floats and rounded up so that a partial column still counts: 80
    // pixels over a 32-pixel texture give 2.5, hence 3 columns. A width or height of 0 or less
    // gives no pieces at all.
    int columns = static_cast<int>(std::ceil(static_cast<float>(w) / static_cast<float>(tw)));
    int rows = static_cast<int>(std::ceil(static_cast<float>(h) / static_cast<float>(th)));
    for (int i = 0; i < columns; ++i) {
        // Only the last column can pass the right edge. In the example, column 2 would end at 96,
        // past 80, so it is cut to 80 - 64 = 16 pixels; rows are cut in the same way.
        int pieceW = x + (i + 1) * tw > x + w ? w - i * tw : tw;
        for (int j = 0; j < rows; ++j) {
            int pieceH = y + (j + 1) * th > y + h ? h - j * th : th;
            // The source is cut to the same size as the piece, so edge tiles are cropped rather
            // than squeezed. The colour is given for each corner, which makes the result
            // independent of the engine's current colour.
            engine->DrawTextureColored(texture, x + i * tw, y + j * th, pieceW, pieceH, tw, th, 0, 0, pieceW,
                                       pieceH, color, color, color, color);
        }
    }
}

void KGraphics::DrawTiledSprite(int sprite, int x, int y, int w, int h) {
    // Negative numbers are stopped before the cast, which would turn -1 into a huge unsigned
    // index.
    if (!GetWindow() || sprite < 0)
        return;
    DrawTiled(GetWindow()->GetSpriteStore()->GetTexture(static_cast<unsigned>(sprite)), x, y, w, h);
}

void KGraphics::DrawText(const std::string& text, int x, int y, Color* textColor, bool outline, KFont* font) {
    if (!font && GetWindow())
        font = GetWindow()->GetDefaultFont();
    if (!font)
        return;
    GraphicsEngine* engine = GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr;
    // No colour is white, whichever way the text is drawn.
    Color white = Color::FromValue(0xffffffff);
    if (!textColor)
        textColor = &white;
    // An engine can only have come from a window, so the window needs no second check here. When
    // Draw returns true the text is done; otherwise the glyph passes below draw it.
    if (engine && GetWindow()->GetTextPictures().Draw(*engine, *font, text, x, y, textColor->Value(), outline)) {
        // The remembered colour ends white, as the glyph passes leave it.
        SetColor(0xffffffff);
        return;
    }
    // Lines above this are skipped by the font.
    constexpr int lowestY = -128;
    if (outline) {
        // The outline takes the text's alpha, so fading text fades together with its outline.
        Color black(0, 0, 0, textColor->alpha);
        const int offsets[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& offset : offsets) {
            float ox = static_cast<float>(x + offset[0]);
            float oy = static_cast<float>(y + offset[1]);
            font->DrawText(text, ox, oy, &black, 0, lowestY);
        }
    }
    // The coloured pass comes last so that it lies over the four black ones. Each pass is a batch
    // of its own and ends by setting the colour back to white.
    font->DrawText(text, static_cast<float>(x), static_cast<float>(y), textColor, 0, lowestY);
}
