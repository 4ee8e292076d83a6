#pragma once
#include "platform/Direct3D9Types.h"
#include "platform/Direct3DObject.h"

struct IDirect3DDevice9;

// Our stand-in for the Direct3D 9 object: the default adapter is the first display, whose
// devices draw on the processor (see IDirect3DDevice9).
struct IDirect3D9 : Direct3DObject {
    HRESULT GetAdapterDisplayMode(unsigned adapter, D3DDISPLAYMODE* mode) const;
    HRESULT GetDeviceCaps(unsigned adapter, D3DDEVTYPE type, D3DCAPS9* caps) const;
    HRESULT CreateDevice(unsigned adapter, D3DDEVTYPE type, SDL_Window* focusWindow, unsigned behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device);
};

// Null for an SDK version other than ours.
IDirect3D9* Direct3DCreate9(unsigned sdkVersion);

// The display mode of the display a window is on (or the first one), as Direct3D reports it.
HRESULT DisplayModeOf(SDL_Window* window, D3DDISPLAYMODE* mode);
