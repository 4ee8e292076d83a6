#pragma once

// One textured quad of a batch. The source rectangle counts from the top-left of the
// picture as shown, whatever order the picture's rows are stored in.
struct GlyphQuad {
    float x, y, w, h;
    float texW, texH;
    float srcX, srcY, srcW, srcH;

    bool operator==(const GlyphQuad&) const = default;
};
