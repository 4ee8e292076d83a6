#include "engine/DrawRecord.h"

#include "engine/GraphicsEngine.h"
#include "engine/PixelRect.h"

#include <algorithm>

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
