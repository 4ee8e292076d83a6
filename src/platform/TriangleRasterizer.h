#pragma once
#include "platform/Direct3D9Types.h"

struct IDirect3DSurface9;

// One corner of a pre-transformed triangle as the device receives it (x, y in target pixels,
// z and rhw unused, colour, texture coordinates).
struct TransformedVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

// What decides the pixels of a triangle: the target, the texture and its sampling (clamped),
// blending and the scissor rectangle.
struct RasterState {
    IDirect3DSurface9* target = nullptr;
    const IDirect3DSurface9* texture = nullptr;
    bool linear = true;
    bool blend = false;
    D3DBLEND source = D3DBLEND_ONE;
    D3DBLEND destination = D3DBLEND_ZERO;
    D3DBLEND sourceAlpha = D3DBLEND_ONE;
    D3DBLEND destinationAlpha = D3DBLEND_ZERO;
    bool scissor = false;
    RECT scissorRect{};
};

// Fills a triangle as Direct3D 9 does: pixel centres at whole coordinates, the top-left rule,
// colours and texture coordinates interpolated across it, the texture modulated by the colour.
void RasterizeTriangle(const RasterState& state, const TransformedVertex& a, const TransformedVertex& b,
                       const TransformedVertex& c);
