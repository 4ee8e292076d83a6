#pragma once
#include "platform/Direct3D9Types.h"
#include "platform/Direct3DObject.h"
#include "platform/TriangleRasterizer.h"

#include <array>

struct IDirect3DSurface9;
struct IDirect3DTexture9;

// Our stand-in for a Direct3D 9 device on a platform without one: the calls the Direct3D 9
// engine makes, with Direct3D's arguments, results and drawing rules, drawing on the processor
// into surfaces in memory. The back buffer is shown in the window through SDL's window surface,
// which is then the front buffer. Pre-transformed, coloured, once-textured vertices only.
struct IDirect3DDevice9 : Direct3DObject {
    IDirect3DDevice9(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);

    HRESULT TestCooperativeLevel() const { return D3D_OK; }
    // A new back buffer for the parameters' size; drawing goes to it again.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    HRESULT BeginScene();
    HRESULT EndScene();
    // Shows the whole back buffer in the window; every argument must be null.
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, SDL_Window* overrideWindow, const void* dirty);
    // Clears the render target (within the scissor rectangle while it is on); no rectangles.
    HRESULT Clear(unsigned count, const RECT* rects, unsigned flags, D3DCOLOR color, float z, unsigned stencil);

    HRESULT CreateTexture(unsigned width, unsigned height, unsigned levels, unsigned usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle);
    HRESULT CreateRenderTarget(unsigned width, unsigned height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                               unsigned quality, bool lockable, IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateOffscreenPlainSurface(unsigned width, unsigned height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle);

    HRESULT SetRenderTarget(unsigned index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(unsigned index, IDirect3DSurface9** surface);
    HRESULT GetBackBuffer(unsigned swapChain, unsigned index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);
    // Copies a render target into a system-memory surface of its size.
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination);
    // Copies a rectangle of a system-memory surface into a surface of the default pool at a point.
    HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                          const POINT* destPoint);
    // The desktop as shown (the window's last presented frame at its place, black elsewhere) into
    // a surface of the display's size.
    HRESULT GetFrontBufferData(unsigned swapChain, IDirect3DSurface9* destination);
    HRESULT GetDisplayMode(unsigned swapChain, D3DDISPLAYMODE* mode) const;

    HRESULT SetTexture(unsigned stage, IDirect3DTexture9* texture);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, unsigned value);
    HRESULT SetSamplerState(unsigned sampler, D3DSAMPLERSTATETYPE type, unsigned value);
    HRESULT SetTextureStageState(unsigned stage, D3DTEXTURESTAGESTATETYPE type, unsigned value);
    HRESULT SetFVF(unsigned fvf);
    HRESULT SetVertexShader(const void* shader);
    HRESULT SetStreamSource(unsigned stream, const void* buffer, unsigned offset, unsigned stride);
    HRESULT SetScissorRect(const RECT* rect);
    // Vertices in the FVF set; 28 bytes each (x, y, z, rhw, colour, u, v).
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, unsigned primitives, const void* vertices, unsigned stride);

private:
    ~IDirect3DDevice9() override;
    RasterState CurrentRasterState() const;

    SDL_Window* window;
    D3DPRESENT_PARAMETERS parameters;
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* renderTarget = nullptr;
    IDirect3DTexture9* texture = nullptr;
    std::array<unsigned, 256> renderStates{};
    bool linearMinify = false;
    bool linearMagnify = false;
    RECT scissor{};
    unsigned fvf = 0;
    bool inScene = false;
};
