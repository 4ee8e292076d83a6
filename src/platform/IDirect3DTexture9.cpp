/*
 * Passes locking on to the single surface it owns, after checking the level number and usage.
 */
#include "platform/IDirect3DTexture9.h"

#include "platform/IDirect3DSurface9.h"

IDirect3DTexture9::IDirect3DTexture9(unsigned width, unsigned height, D3DFORMAT format, D3DPOOL pool,
                                     unsigned usage)
    : usage(usage), level(new IDirect3DSurface9(width, height, format, pool)) {}

// Drops only the texture's own reference; a surface handed out by GetSurfaceLevel lives on until
// its holder releases it.
IDirect3DTexture9::~IDirect3DTexture9() { level->Release(); }

HRESULT IDirect3DTexture9::LockRect(unsigned levelIndex, D3DLOCKED_RECT* locked, const RECT* rect, unsigned flags) {
    // Drawn into by the device only, as in Direct3D.
    if (levelIndex != 0 || (usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    return level->LockRect(locked, rect, flags);
}

// Needs no usage check: a render-target texture cannot be locked through LockRect above, so the
// surface normally refuses.
HRESULT IDirect3DTexture9::UnlockRect(unsigned levelIndex) {
    return levelIndex == 0 ? level->UnlockRect() : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(unsigned levelIndex, IDirect3DSurface9** surface) {
    if (levelIndex != 0 || !surface)
        return D3DERR_INVALIDCALL;
    level->AddRef();
    *surface = level;
    return D3D_OK;
}
