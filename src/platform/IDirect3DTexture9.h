#pragma once
#include "platform/Direct3D9Types.h"
#include "platform/Direct3DObject.h"

struct IDirect3DSurface9;

// A texture of one level, which is a surface; a render-target texture's level can be drawn into.
struct IDirect3DTexture9 : Direct3DObject {
    IDirect3DTexture9(unsigned width, unsigned height, D3DFORMAT format, D3DPOOL pool, unsigned usage);

    HRESULT LockRect(unsigned level, D3DLOCKED_RECT* locked, const RECT* rect, unsigned flags);
    HRESULT UnlockRect(unsigned level);
    // Adds a reference to the surface the caller then releases.
    HRESULT GetSurfaceLevel(unsigned level, IDirect3DSurface9** surface);

    // The stand-in's own access for the device's drawing.
    const IDirect3DSurface9& Level() const { return *level; }
    const unsigned usage;

private:
    ~IDirect3DTexture9() override;
    IDirect3DSurface9* level;
};
