#pragma once
#include "platform/Direct3D9Types.h"
#include "platform/Direct3DObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory: rows top first, pixels 0xAARRGGBB words. Render targets, back buffers,
// the levels of textures and plain surfaces are all of this kind.
struct IDirect3DSurface9 : Direct3DObject {
    IDirect3DSurface9(unsigned width, unsigned height, D3DFORMAT format, D3DPOOL pool);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    // The whole surface or a rectangle of it, to read or write; one lock at a time.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, unsigned flags);
    HRESULT UnlockRect();

    // The stand-in's own access for the device's drawing.
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    bool KeepsAlpha() const { return format == D3DFMT_A8R8G8B8; }

    const unsigned width;
    const unsigned height;
    const D3DFORMAT format;
    const D3DPOOL pool;

private:
    std::vector<uint32_t> pixels;
    bool locked = false;
};
