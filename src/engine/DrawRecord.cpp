/*
 * Puts a recorded state back on an engine and copies a piece of a target-sized picture into place,
 * the two steps that replaying and showing a kept frame rest on.
 */
#include "engine/DrawRecord.h"

#include "engine/GraphicsEngine.h"
#include "engine/PixelRect.h"
#include "engine/Texture.h"

#include <algorithm>

// A null area applies the recorded clip as it is. Otherwise the clip becomes the overlap: clip 10,
// 10, 100, 50 with area 40, 0, 200, 30 gives 40, 10, 100, 30.
void ApplyState(const DrawState& state, GraphicsEngine& engine, const PixelRect* area) {
    engine.SetColor(state.color);
    engine.SetBlendMode(state.blendMode);
    engine.SetFiltering(state.nearest);
    const float* c = state.clip;
    if (!area) {
        if (state.clipped)
            engine.SetClip(c[0], c[1], c[2], c[3]);
        else
            engine.ResetClip();
        return;
    }
    auto left = static_cast<float>(area->left);
    auto top = static_cast<float>(area->top);
    auto right = static_cast<float>(area->right);
    auto bottom = static_cast<float>(area->bottom);
    // Engines round clip corners with a rule that keeps whole numbers, so narrowing the corners
    // narrows the clipped pixels alike.
    if (state.clipped)
        engine.SetClip(std::max(c[0], left), std::max(c[1], top), std::min(c[2], right), std::min(c[3], bottom));
    else
        engine.SetClip(left, top, right, bottom);
}

// The source rows are flipped: in a picture 600 high, rows 40 to 100 of the target are read from
// 500 to 560.
void DrawPicturePart(GraphicsEngine& engine, Texture* picture, const PixelRect& part) {
    const auto left = static_cast<float>(part.left);
    const auto top = static_cast<float>(part.top);
    const auto right = static_cast<float>(part.right);
    const auto bottom = static_cast<float>(part.bottom);
    const auto w = static_cast<float>(picture->width);
    const auto h = static_cast<float>(picture->height);
    // Source rows count from the bottom of the picture.
    engine.DrawTexture(picture, left, top, right - left, bottom - top, w, h, left, h - bottom, right, h - top, 0,
                       false);
}
