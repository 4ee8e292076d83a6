#pragma once
#include "engine/PixelRect.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DrawList;
class GraphicsEngine;

// Turns pixels drawn by blending over transparent black (colours multiplied by their alpha) into
// pixels that blending lays over a background as the drawing itself would have.
void StraightenPixels(uint32_t* pixels, size_t count);

// The calls drawn over a moving background (the interface over a cross-fading picture), kept in
// a window-sized translucent picture: while only the background moves, a frame costs the
// background's own calls and one blend of this picture. Where the interface is translucent its
// pixels may differ from drawing straight by a few levels of rounding (at most 3 of 255 in the
// tests); elsewhere they are the same.
class InterfaceLayer {
public:
    // Whether the calls from first on can be kept: only blending ones (no clears, no fills with
    // another blend mode), since a picture with alpha stands for nothing else.
    static bool CanHold(const DrawList& list, size_t first);

    // Redraws the area of the picture from the calls [first, end) of the list; everything when
    // the picture is new or of another size. False, with nothing kept, where the engine cannot.
    bool Update(GraphicsEngine& device, const DrawList& list, size_t first, const PixelRect& area, int w, int h);
    // How many pixels the last update redrew.
    long long RedrawnPixels() const { return redrawnPixels; }
    // Blends the picture over the window where the calls of the last update reach; elsewhere it
    // is transparent, and blending it there would change nothing.
    void Show(GraphicsEngine& device);
    // How many pixels the last Show blended.
    long long ShownPixels() const { return shownPixels; }
    void Reset();

private:
    // Finds the parts of the window that the calls [first, end) can reach, in whole cells.
    void FindParts(const DrawList& list, size_t first, int w, int h);

    // Drawn into; its colours are multiplied by alpha.
    OwnedTexture target;
    // The straightened copy that is shown.
    OwnedTexture shown;
    std::vector<uint32_t> pixels;
    // Where Show blends the picture, and the cells of the window the calls reach, row by row.
    std::vector<PixelRect> parts;
    std::vector<bool> reached;
    long long redrawnPixels = 0;
    long long shownPixels = 0;
};
