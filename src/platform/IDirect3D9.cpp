/*
 * Answers the adapter questions asked before a device exists, then creates the device itself.
 * Adapter numbers other than the default are refused throughout. DisplayModeOf is shared: the
 * adapter passes no window and gets the first display, while a device passes its own window.
 */
#include "platform/IDirect3D9.h"

#include "platform/IDirect3DDevice9.h"

#include <SDL.h>

IDirect3D9* Direct3DCreate9(unsigned sdkVersion) {
    return sdkVersion == D3D_SDK_VERSION ? new IDirect3D9 : nullptr;
}

HRESULT DisplayModeOf(SDL_Window* window, D3DDISPLAYMODE* mode) {
    if (!mode)
        return D3DERR_INVALIDCALL;
    // A negative index means SDL could not place the window; the first display, 0, is used
    // instead.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &desktop) != 0)
        return D3DERR_NOTAVAILABLE;
    *mode = {static_cast<unsigned>(desktop.w), static_cast<unsigned>(desktop.h),
             static_cast<unsigned>(desktop.refresh_rate), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(unsigned adapter, D3DDISPLAYMODE* mode) const {
    return adapter == D3DADAPTER_DEFAULT ? DisplayModeOf(nullptr, mode) : D3DERR_INVALIDCALL;
}

HRESULT IDirect3D9::GetDeviceCaps(unsigned adapter, D3DDEVTYPE, D3DCAPS9* caps) const {
    if (adapter != D3DADAPTER_DEFAULT || !caps)
        return D3DERR_INVALIDCALL;
    // Vertices are processed on the processor, as everything else.
    caps->VertexProcessingCaps = 0;
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(unsigned adapter, D3DDEVTYPE, SDL_Window* focusWindow, unsigned,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    if (adapter != D3DADAPTER_DEFAULT || !parameters || !device)
        return D3DERR_INVALIDCALL;
    // The window named in the parameters wins; the focus window only fills in when that is null.
    SDL_Window* window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    // Only windowed devices with a non-zero back buffer size are created; on refusal *device stays
    // untouched.
    if (!window || !parameters->Windowed || parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    *device = new IDirect3DDevice9(window, *parameters);
    return D3D_OK;
}
