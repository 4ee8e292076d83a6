/*
 * Supplies the renderer's defaults: most drawing calls do nothing, and Create and BeginScene
 * answer false, so a caller learns that it has no working engine. Real work happens only in the
 * composite fills, which form a chain. FillLight draws two grids through FillShadedGrid, which
 * turns corner colours into a triangle list, and FillTriangles cuts that list into FillTriangle
 * calls. Each link is virtual, so a back end that overrides just FillTriangle and SetBlendMode
 * gets grids and light as well, and one that overrides a later link also serves the links before
 * it.
 */
#include "engine/GraphicsEngine.h"

#include <cstddef>

bool GraphicsEngine::Init() { return true; }
void GraphicsEngine::CreateTexture(Texture*, const Image*, bool) {}
void GraphicsEngine::SetColor(uint32_t) {}
bool GraphicsEngine::Create() { return false; }
void GraphicsEngine::Clear(uint32_t) {}
bool GraphicsEngine::BeginScene() { return false; }
void GraphicsEngine::Present() {}
void GraphicsEngine::FillRect(uint32_t, float, float, float, float, float, bool) {}
void GraphicsEngine::FillTriangle(uint32_t, uint32_t, uint32_t, float, float, float, float, float, float) {}

void GraphicsEngine::FillTriangles(const ColouredVertex* vertices, int count) {
    if (!vertices)
        return;
    // A count of 7 runs at i = 0 and i = 3 and leaves vertex 6 out; a negative count never enters
    // the loop.
    for (int i = 0; i + 2 < count; i += 3) {
        const ColouredVertex* v = vertices + i;
        FillTriangle(v[0].colour, v[1].colour, v[2].colour, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    }
}

void GraphicsEngine::FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x,
                               float y, float cell) {
    // The shade goes first, because blended over the tint it would also dim the light just added.
    FillShadedGrid(shade, columns, rows, x, y, cell);
    SetBlendMode(2);
    FillShadedGrid(tint, columns, rows, x, y, cell);
    // Mode 1 is set outright and the caller's earlier mode is not restored, so a caller using
    // another one must set it again.
    SetBlendMode(1);
}

void GraphicsEngine::FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell) {
    // Written as !(cell > 0) so that a NaN cell is turned away too.
    if (!corners || columns < 2 || rows < 2 || !(cell > 0))
        return;
    // Clearing keeps the vector's memory for the next grid, so the pointer given to FillTriangles
    // holds good only during that call.
    gridTriangles.clear();
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            float left = x + cell * static_cast<float>(i);
            float top = y + cell * static_cast<float>(j);
            // With 4 columns, cell i = 1, j = 2 takes corners 9 and 10 above and 13 and 14 below.
            const uint32_t* above = corners + static_cast<size_t>(j) * static_cast<size_t>(columns) + i;
            const uint32_t* below = above + columns;
            const ColouredVertex topLeft{left, top, above[0]};
            const ColouredVertex topRight{left + cell, top, above[1]};
            const ColouredVertex bottomLeft{left, top + cell, below[0]};
            const ColouredVertex bottomRight{left + cell, top + cell, below[1]};
            // Six vertices per cell, both triangles sharing the diagonal from top-left to
            // bottom-right; 3 by 3 corners give 4 cells and 24 vertices.
            for (const ColouredVertex& v : {topLeft, bottomRight, bottomLeft, topLeft, topRight, bottomRight})
                gridTriangles.push_back(v);
        }
    }
    FillTriangles(gridTriangles.data(), static_cast<int>(gridTriangles.size()));
}

void GraphicsEngine::DrawTexture(Texture*, float, float, float, float, float, float, float, float, float, float,
                                 float, bool) {}
void GraphicsEngine::DrawTextureColored(Texture*, float, float, float, float, float, float, float, float, float,
                                        float, uint32_t, uint32_t, uint32_t, uint32_t) {}
void GraphicsEngine::DrawTextureBatch(Texture*, const GlyphQuad*, int) {}
void GraphicsEngine::SetClip(float, float, float, float) {}
void GraphicsEngine::ResetClip() {}
PixelRect GraphicsEngine::ReachableArea() { return PixelRect::Everything(); }
void GraphicsEngine::BeginCapture() {}
void GraphicsEngine::EndCapture() {}
void GraphicsEngine::DrawCapture(float, float, float, float, float, float, float, float) {}
void GraphicsEngine::SetFiltering(bool) {}
void GraphicsEngine::SetBlendMode(int) {}
void GraphicsEngine::RequestScreenshot(int, int, int, int, ScreenshotCallback) {}
std::unique_ptr<uint8_t[]> GraphicsEngine::ReadPixels(int, int, int, int) { return nullptr; }
bool GraphicsEngine::CreateRenderTarget(Texture*, int, int, bool) { return false; }
void GraphicsEngine::SetRenderTarget(Texture*) {}
bool GraphicsEngine::ReadTargetPixels(int, int, int, int, uint32_t*) { return false; }
void GraphicsEngine::UpdateTexture(Texture*, int, int, int, int, const uint32_t*) {}
void GraphicsEngine::SetFillPicture(Texture*, int, int) {}
uint64_t GraphicsEngine::WindowContent() { return 0; }
bool GraphicsEngine::DrawsOnProcessor() { return false; }
// Asks through the virtual call, so an engine that overrides only DrawsOnProcessor changes this
// answer with it.
bool GraphicsEngine::DrawsTextFromPictures() { return DrawsOnProcessor(); }
