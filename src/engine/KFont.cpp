/*
 * Turns a bitmap sheet into a font and text into batches of textured quads. Loading measures the
 * glyphs, rewrites a copy of the pixels as white or tinted ink with alpha, and hands that copy to
 * the engine. Drawing sets the colour, begins a batch, lets ForEachGlyph walk the bytes and queues
 * a quad for each cell that can show, then flushes what is left. The engine is looked up through
 * the window each time, so without one the font can still be measured but sends nothing. The
 * widths and the spacing together decide whether the walk may skip the rest of a line.
 */
#include "engine/KFont.h"

#include "engine/Color.h"
#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextCut.h"

#include <algorithm>
#include <cstring>

KFont::KFont(FontMetrics metrics) : metrics(metrics), batch(std::make_unique<GlyphQuad[]>(BatchSize)) {
    std::memcpy(widths, metrics.widths, sizeof(widths));
    NoteAdvances();
}

void KFont::NoteAdvances() {
    // Only the first 224 entries count, since the bytes 32 to 255 give the indexes 0 to 223. With
    // a narrowest glyph of 3 pixels, a spacing of -3 still keeps the flag true, while -4 moves the
    // pen back by 1 and turns line skipping off.
    const int* glyphs = widths;
    penOnlyMovesRight = *std::min_element(glyphs, glyphs + 224) + spacing >= 0;
}

void KFont::SetSpacing(int pixels) {
    spacing = pixels;
    NoteAdvances();
}

KFont::~KFont() = default;

Texture* KFont::LoadSheet(const Image* picture, uint32_t tint, bool useTint, bool keepWidths) {
    if (!picture || !picture->pixels)
        return nullptr;
    sheet.reset();
    sheetPixels = std::make_unique<Image>(*picture);
    Image& copy = *sheetPixels;
    // Measuring comes before the conversion: a tint can scale an inked pixel down to black or to
    // pure red, which would then be read as blank or as a marker.
    if (!keepWidths)
        MeasureGlyphs(copy);
    PrepareSheet(tint, useTint, copy);
    sheet.reset(new Texture);
    sheet->width = copy.width;
    sheet->height = copy.height;
    if (GraphicsEngine* engine = GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr)
        engine->CreateTexture(sheet.get(), &copy, true);
    return sheet.get();
}

void KFont::MeasureGlyphs(const Image& picture) {
    int cellW = picture.width / 32, cellH = picture.height / 8;
    if (cellW == 0 || cellH == 0 || !picture.pixels)
        return;
    // Rows are read in memory order, which runs from the bottom of the picture up, so the row
    // index is turned round: r = 7, c = 1 is index 1, code 33. When a cell holds several markers,
    // the last one scanned wins; a cell with neither marker nor ink gets width 1.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 32; ++c) {
            int marker = -1, inked = 0;
            for (int y = r * cellH; y < (r + 1) * cellH; ++y) {
                const uint8_t* p = picture.pixels + (size_t(y) * picture.width + size_t(c) * cellW) * 4;
                for (int x = 0; x < cellW; ++x, p += 4) {
                    if (p[0] == 0 && p[1] == 0 && p[2] == 255)
                        marker = x;
                    if (p[0] || p[1] || p[2])
                        inked = std::max(inked, x);
                }
            }
            widths[(7 - r) * 32 + c] = marker >= 0 ? marker : inked + 1;
        }
    widths[0] = cellW / 5;
    NoteAdvances();
}

void KFont::PrepareSheet(uint32_t tint, bool useTint, Image& picture) {
    if (!picture.pixels)
        return;
    const int tintRed = tint & 0xff, tintGreen = (tint >> 8) & 0xff, tintBlue = (tint >> 16) & 0xff;
    uint8_t* p = picture.pixels;
    for (size_t i = 0, n = size_t(picture.width) * picture.height; i < n; ++i, p += 4) {
        uint8_t b = p[0], g = p[1], r = p[2];
        if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 0 && b == 0)) {
            p[3] = 0;
            continue;
        }
        // The bytes lie in the order blue, green, red, alpha, while the tint has red in its lowest
        // byte. A blue byte of 200 under a tint blue of 128 becomes 200 * 128 / 255 = 100.
        p[3] = r;
        if (useTint) {
            p[0] = uint8_t(b * tintBlue / 255);
            p[1] = uint8_t(g * tintGreen / 255);
            p[2] = uint8_t(r * tintRed / 255);
        } else {
            p[0] = p[1] = p[2] = 255;
        }
    }
}

int KFont::GlyphWidth(uint16_t index) const {
    return index <= 223 ? widths[index] : 5;
}

int KFont::TextWidth(const std::string& text) const {
    int width = 0;
    for (unsigned char b : text)
        if (b >= 32)
            width += widths[b - 32] + spacing;
    // Two glyphs of width 7 with spacing 2 give 9 + 9 - 2 = 16. Text with no byte from 32 up gives
    // minus the spacing.
    return width - spacing;
}

std::string KFont::TruncateText(std::string text, int maxWidth) const {
    return CutText(this, text, maxWidth, 0, Ellipsis::AfterThreeMore);
}

void KFont::DrawText(const std::string& text, float x, float y, Color* color, int wrapWidth, int minY) {
    SetColor(color ? color->Value() : 0xffffffff);
    // The batch must begin before the walk, because this sets the reach that the walk uses to skip
    // lines.
    BeginBatch();
    ForEachGlyph(
        text, x, y, wrapWidth, minY,
        [&](float gx, float gy, float srcX, float srcY) {
            DrawGlyph(gx, gy, float(cellWidth), float(cellHeight), srcX, srcY);
        },
        reach);
    EndBatch();
    ResetColor();
}

bool KFont::BeginBatch() {
    // Quads still queued from a batch that was not ended are dropped here.
    quadCount = 0;
    batching = true;
    // A long text over a creature or across the game view lies mostly outside the window: its
    // glyphs there would each cost the renderer a quad.
    reach = {};
    if (GraphicsEngine* engine = GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr) {
        const PixelRect area = engine->ReachableArea();
        reach = {float(area.left), float(area.top), float(area.right), float(area.bottom)};
    }
    return true;
}

void KFont::DrawGlyph(float x, float y, float w, float h, float srcX, float srcY) {
    if (!sheet || !Reaches(x, y, w, h))
        return;
    // A full array is sent before the next quad is stored, so the index stays below BatchSize and
    // text of any length goes out in several draws.
    if (quadCount == BatchSize)
        FlushBatch();
    batch[quadCount++] = {x + metrics.offsetX,
                          y + metrics.offsetY,
                          w,
                          h,
                          float(sheet->width),
                          float(sheet->height),
                          srcX,
                          srcY,
                          w,
                          h};
}

bool KFont::EndBatch() {
    if (!batching)
        return false;
    FlushBatch();
    batching = false;
    return true;
}

void KFont::FlushBatch() {
    if (sheet && quadCount > 0)
        if (GraphicsEngine* engine = GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr)
            engine->DrawTextureBatch(sheet.get(), batch.get(), quadCount);
    // The count is cleared even when nothing could be sent, which keeps the array from overflowing
    // without an engine.
    quadCount = 0;
}

void KFont::SetColor(uint32_t color) {
    // Going through KGraphics keeps its remembered colour in step with the engine's.
    if (KGraphics* graphics = GetWindow() ? GetWindow()->GetGraphics() : nullptr)
        graphics->SetColor(color);
}

void KFont::ResetColor() {
    SetColor(0xffffffff);
}
