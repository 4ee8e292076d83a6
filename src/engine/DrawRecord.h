#pragma once
#include <cstdint>

class GraphicsEngine;
struct PixelRect;
struct Texture;

// The engine state a draw depends on, as the GraphicsEngine calls left it.
struct DrawState {
    uint32_t color = 0xffffffff;
    int blendMode = 1;
    bool nearest = false;
    bool clipped = false;
    float clip[4] = {};

    bool operator==(const DrawState&) const = default;
};

enum class DrawKind : uint8_t { Clear, FillRect, FillTriangle, Texture, TextureColored, TextureBatch };

// One drawing call of a GraphicsEngine with everything that decides its pixels: the state it was
// made in and the texture's upload (a batch's quads are kept by the list that holds the record).
struct DrawRecord {
    DrawKind kind = DrawKind::Clear;
    DrawState state;
    Texture* texture = nullptr;
    uint64_t revision = 0;
    // The call's numbers in the order of its arguments (FillRect: x, y, w, h, angle; FillTriangle:
    // x1 .. y3; Texture: x .. srcY2, angle; TextureColored: x .. srcH) and its colours.
    float values[11] = {};
    uint32_t colors[4] = {};
    bool rotate = false;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Leaves the engine in the state; with an area the clip is narrowed to it.
void ApplyState(const DrawState& state, GraphicsEngine& engine, const PixelRect* area);

// Draws the part of a picture the size of the target at the same place in the target, in the
// state the engine is in.
void DrawPicturePart(GraphicsEngine& engine, Texture* picture, const PixelRect& part);
