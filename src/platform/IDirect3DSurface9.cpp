/*
 * Keeps the pixels in one block without gaps between rows and lends out pointers into it through a
 * lock flag. The flag guards LockRect alone; Row does not look at it.
 */
#include "platform/IDirect3DSurface9.h"

// Pixels start transparent black with alpha and opaque black without.
IDirect3DSurface9::IDirect3DSurface9(unsigned width, unsigned height, D3DFORMAT format, D3DPOOL pool)
    : width(width), height(height), format(format), pool(pool),
      pixels(static_cast<size_t>(width) * height, format == D3DFMT_A8R8G8B8 ? 0u : 0xff000000u) {}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {format, pool, D3DMULTISAMPLE_NONE, width, height};
    return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, unsigned) {
    if (!lockedRect || locked)
        return D3DERR_INVALIDCALL;
    RECT area = rect ? *rect : RECT{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    if (area.left < 0 || area.top < 0 || area.right > static_cast<int32_t>(width) ||
        area.bottom > static_cast<int32_t>(height) || area.left > area.right || area.top > area.bottom)
        return D3DERR_INVALIDCALL;
    locked = true;
    // The pitch spans a full surface row even for a smaller rectangle: at width 100 it is 400, and
    // a lock at (10, 5) starts at pixel 510.
    lockedRect->Pitch = static_cast<int32_t>(width * 4);
    lockedRect->pBits = Row(area.top) + area.left;
    return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
    if (!locked)
        return D3DERR_INVALIDCALL;
    locked = false;
    return D3D_OK;
}
