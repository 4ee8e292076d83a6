// Our Direct3D 9 device stand-in. Index: life and presenting; resources; state; drawing.
#include "platform/IDirect3DDevice9.h"

#include "platform/IDirect3D9.h"
#include "platform/IDirect3DSurface9.h"
#include "platform/IDirect3DTexture9.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned VertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Position and rhw take 16 bytes, the colour 4 and u, v 8: together 28.
constexpr unsigned VertexBytes = 28;

// Both formats use four bytes a pixel, which the row copies and pitches below count on.
bool Accepted(D3DFORMAT format) { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8; }

// Replaces a counted reference with another, keeping the counts right.
template <class Object> void Hold(Object*& slot, Object* object) {
    // The new reference is taken before the old one is dropped: putting the same object in again
    // could otherwise destroy it between the two steps. Either side may be null.
    if (object)
        object->AddRef();
    if (slot)
        slot->Release();
    slot = object;
}

} // namespace

// Sets the state a device starts with: source times one plus destination times zero, which is
// plain replacement. States not named here start at 0, so blending, separate alpha and the scissor
// test are off.
IDirect3DDevice9::IDirect3DDevice9(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
    : window(window), parameters(parameters) {
    renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    // Stored only; CurrentRasterState does not read it, so it has no effect on drawing.
    renderStates[D3DRS_LIGHTING] = 1;
    backBuffer = new IDirect3DSurface9(parameters.BackBufferWidth, parameters.BackBufferHeight, D3DFMT_X8R8G8B8,
                                       D3DPOOL_DEFAULT);
    // The back buffer is now held twice, once as backBuffer and once as renderTarget. Reset and
    // the destructor therefore let go of both.
    Hold(renderTarget, backBuffer);
}

IDirect3DDevice9::~IDirect3DDevice9() {
    // The template argument is spelled out because it cannot be deduced from nullptr.
    Hold<IDirect3DTexture9>(texture, nullptr);
    Hold<IDirect3DSurface9>(renderTarget, nullptr);
    backBuffer->Release();
}

// Checks everything before changing anything, so a refused call leaves the device as it was.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* newParameters) {
    if (!newParameters || !newParameters->Windowed || newParameters->BackBufferWidth == 0 ||
        newParameters->BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    parameters = *newParameters;
    // Both references go before the new buffer is made. A caller still holding the old one from
    // GetBackBuffer keeps it alive, but it is no longer the one presented.
    Hold<IDirect3DSurface9>(renderTarget, nullptr);
    backBuffer->Release();
    backBuffer = new IDirect3DSurface9(parameters.BackBufferWidth, parameters.BackBufferHeight, D3DFMT_X8R8G8B8,
                                       D3DPOOL_DEFAULT);
    Hold(renderTarget, backBuffer);
    scissor = {0, 0, static_cast<int32_t>(backBuffer->width), static_cast<int32_t>(backBuffer->height)};
    // A scene left open is dropped, so the next BeginScene succeeds.
    inScene = false;
    return D3D_OK;
}

// Scenes do not nest. DrawPrimitiveUP works only between BeginScene and EndScene, Present only
// outside them; Clear works in both places.
HRESULT IDirect3DDevice9::BeginScene() {
    if (inScene)
        return D3DERR_INVALIDCALL;
    inScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
    if (!inScene)
        return D3DERR_INVALIDCALL;
    inScene = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT* sourceRect, const RECT* destRect, SDL_Window* overrideWindow,
                                  const void* dirty) {
    if (sourceRect || destRect || overrideWindow || dirty || inScene)
        return D3DERR_INVALIDCALL;
    // Fetched anew for each frame, since SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown)
        return D3DERR_DEVICELOST;
    // Wraps the back buffer's own memory without copying it, so the buffer must outlive this
    // surface. The pixel format has no alpha: the top byte of each word is ignored.
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormatFrom(
        backBuffer->Row(0), static_cast<int>(backBuffer->width), static_cast<int>(backBuffer->height), 32,
        static_cast<int>(backBuffer->width * 4), SDL_PIXELFORMAT_RGB888);
    if (!back)
        return D3DERR_INVALIDCALL;
    // Makes the blit a plain copy instead of a blend with the previous frame.
    SDL_SetSurfaceBlendMode(back, SDL_BLENDMODE_NONE);
    // A window of another size than the back buffer shows it stretched, as Direct3D shows it.
    if (back->w == shown->w && back->h == shown->h)
        SDL_BlitSurface(back, nullptr, shown, nullptr);
    else
        SDL_BlitScaled(back, nullptr, shown, nullptr);
    // Frees only the wrapper; the pixels still belong to the back buffer.
    SDL_FreeSurface(back);
    // The blit changed memory only; this call brings it to the screen.
    SDL_UpdateWindowSurface(window);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(unsigned count, const RECT* rects, unsigned flags, D3DCOLOR color, float,
                                unsigned) {
    // Rectangles are an error, while a call without the target flag succeeds and does nothing, as
    // there is no depth or stencil buffer to clear.
    if (count != 0 || rects || !(flags & D3DCLEAR_TARGET) || !renderTarget)
        return count != 0 || rects ? D3DERR_INVALIDCALL : D3D_OK;
    RECT area{0, 0, static_cast<int32_t>(renderTarget->width), static_cast<int32_t>(renderTarget->height)};
    // Cuts the area down to the scissor rectangle: on an 800 by 600 target, a scissor of (100, 50,
    // 300, 200) leaves 200 by 150 pixels to fill.
    if (renderStates[D3DRS_SCISSORTESTENABLE]) {
        area.left = std::max(area.left, scissor.left);
        area.top = std::max(area.top, scissor.top);
        area.right = std::min(area.right, scissor.right);
        area.bottom = std::min(area.bottom, scissor.bottom);
    }
    // Targets without alpha keep their top byte at 0xff, so 0x00102030 is stored as 0xff102030.
    const uint32_t value = renderTarget->KeepsAlpha() ? color : (color | 0xff000000u);
    // If the scissor misses the target, right may lie left of left; the max turns that into an
    // empty range instead of a reversed one.
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(renderTarget->Row(y) + area.left, renderTarget->Row(y) + std::max(area.left, area.right), value);
    return D3D_OK;
}

// Exactly one level is accepted; 0, which asks Direct3D for a full mipmap chain, is refused. The
// size limit bounds a texture to 16384 * 16384 * 4 bytes, 1 GiB. The caller owns the new texture
// and releases it.
HRESULT IDirect3DDevice9::CreateTexture(unsigned width, unsigned height, unsigned levels, unsigned usage,
                                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** created, void*) {
    if (!created || width == 0 || height == 0 || width > 16384 || height > 16384 || levels != 1 ||
        !Accepted(format) || ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT))
        return D3DERR_INVALIDCALL;
    *created = new IDirect3DTexture9(width, height, format, pool, usage);
    return D3D_OK;
}

// The surface always lands in the default pool, which SetRenderTarget insists on. The quality and
// lockable arguments are ignored.
HRESULT IDirect3DDevice9::CreateRenderTarget(unsigned width, unsigned height, D3DFORMAT format,
                                             D3DMULTISAMPLE_TYPE multisample, unsigned, bool,
                                             IDirect3DSurface9** surface, void*) {
    if (!surface || width == 0 || height == 0 || width > 16384 || height > 16384 || !Accepted(format) ||
        multisample != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    *surface = new IDirect3DSurface9(width, height, format, D3DPOOL_DEFAULT);
    return D3D_OK;
}

// The pool is the caller's choice and decides the use: system memory for the destination of
// GetRenderTargetData or the source of UpdateSurface, the default pool for the destination of
// UpdateSurface.
HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(unsigned width, unsigned height, D3DFORMAT format,
                                                      D3DPOOL pool, IDirect3DSurface9** surface, void*) {
    if (!surface || width == 0 || height == 0 || width > 16384 || height > 16384 || !Accepted(format))
        return D3DERR_INVALIDCALL;
    *surface = new IDirect3DSurface9(width, height, format, pool);
    return D3D_OK;
}

// Null is refused, so a device has a render target from its construction on.
HRESULT IDirect3DDevice9::SetRenderTarget(unsigned index, IDirect3DSurface9* surface) {
    if (index != 0 || !surface || surface->pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    Hold(renderTarget, surface);
    // A new target resets the scissor rectangle to the whole target, as in Direct3D.
    scissor = {0, 0, static_cast<int32_t>(surface->width), static_cast<int32_t>(surface->height)};
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(unsigned index, IDirect3DSurface9** surface) {
    if (index != 0 || !surface || !renderTarget)
        return D3DERR_INVALIDCALL;
    // The caller gets a reference of its own and must release it, or the surface outlives the
    // device.
    renderTarget->AddRef();
    *surface = renderTarget;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetBackBuffer(unsigned swapChain, unsigned index, D3DBACKBUFFER_TYPE,
                                        IDirect3DSurface9** surface) {
    if (swapChain != 0 || index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    // Counted for the caller, as in GetRenderTarget.
    backBuffer->AddRef();
    *surface = backBuffer;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* source, IDirect3DSurface9* destination) {
    if (!source || !destination || destination->pool != D3DPOOL_SYSTEMMEM || source->width != destination->width ||
        source->height != destination->height)
        return D3DERR_INVALIDCALL;
    // A source without alpha is copied out as opaque, whatever its top bytes hold.
    const bool alpha = source->KeepsAlpha();
    for (unsigned y = 0; y < source->height; ++y) {
        const uint32_t* from = source->Row(static_cast<int>(y));
        uint32_t* to = destination->Row(static_cast<int>(y));
        for (unsigned x = 0; x < source->width; ++x)
            to[x] = alpha ? from[x] : (from[x] | 0xff000000u);
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect,
                                        IDirect3DSurface9* destination, const POINT* destPoint) {
    if (!source || !destination || source->pool != D3DPOOL_SYSTEMMEM || destination->pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    // No rectangle means the whole source, no point the top left corner.
    const RECT from = sourceRect ? *sourceRect
                                 : RECT{0, 0, static_cast<int32_t>(source->width), static_cast<int32_t>(source->height)};
    const POINT to = destPoint ? *destPoint : POINT{0, 0};
    const int w = from.right - from.left, h = from.bottom - from.top;
    // All bounds are checked before the first row is copied, because memcpy checks none. Nothing
    // is clipped: a rectangle that does not fit is refused whole. An empty one passes and copies
    // nothing.
    if (from.left < 0 || from.top < 0 || w < 0 || h < 0 || from.right > static_cast<int>(source->width) ||
        from.bottom > static_cast<int>(source->height) || to.x < 0 || to.y < 0 ||
        to.x + w > static_cast<int>(destination->width) || to.y + h > static_cast<int>(destination->height))
        return D3DERR_INVALIDCALL;
    // For the rectangle (16, 16, 48, 32) and the point (100, 200), 16 rows of 128 bytes are
    // copied, the first from row 16, column 16 to row 200, column 100.
    for (int y = 0; y < h; ++y)
        std::memcpy(destination->Row(to.y + y) + to.x, source->Row(from.top + y) + from.left,
                    static_cast<size_t>(w) * 4);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDisplayMode(unsigned swapChain, D3DDISPLAYMODE* mode) const {
    return swapChain == 0 ? DisplayModeOf(window, mode) : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::GetFrontBufferData(unsigned swapChain, IDirect3DSurface9* destination) {
    D3DDISPLAYMODE mode{};
    // The destination must match the desktop mode exactly, so that screen coordinates serve
    // directly as its rows and columns.
    if (swapChain != 0 || !destination || GetDisplayMode(0, &mode) != D3D_OK || destination->width != mode.Width ||
        destination->height != mode.Height || destination->format != D3DFMT_A8R8G8B8)
        return D3DERR_INVALIDCALL;
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown)
        return D3DERR_DEVICELOST;
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    // The window's pixels as 0xAARRGGBB words, then placed on the black desktop.
    std::vector<uint32_t> client(static_cast<size_t>(shown->w) * shown->h);
    // The window surface has whatever format SDL chose, hence the conversion before pixels are
    // copied as words.
    if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                          SDL_PIXELFORMAT_ARGB8888, client.data(), shown->w * 4) != 0)
        return D3DERR_INVALIDCALL;
    // The whole picture is blackened first; the window's pixels then overwrite their part.
    for (unsigned y = 0; y < destination->height; ++y)
        std::fill(destination->Row(static_cast<int>(y)), destination->Row(static_cast<int>(y)) + destination->width,
                  0xff000000u);
    for (int y = 0; y < shown->h; ++y) {
        // Parts of the window off the display are skipped: with top at -20, window rows 0 to 19
        // are dropped and row 20 lands on screen row 0.
        const int screenY = top + y;
        if (screenY < 0 || screenY >= static_cast<int>(destination->height))
            continue;
        for (int x = 0; x < shown->w; ++x) {
            const int screenX = left + x;
            if (screenX >= 0 && screenX < static_cast<int>(destination->width))
                destination->Row(screenY)[screenX] = client[static_cast<size_t>(y) * shown->w + x] | 0xff000000u;
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(unsigned stage, IDirect3DTexture9* newTexture) {
    if (stage != 0)
        return D3DERR_INVALIDCALL;
    // The device holds its own reference, so the caller may release the texture while it is set.
    // Null unsets it.
    Hold(texture, newTexture);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, unsigned value) {
    // Keeps the write inside the 256 entries. The value itself is not checked; it takes effect at
    // the next draw or clear that reads it.
    if (static_cast<unsigned>(state) >= renderStates.size())
        return D3DERR_INVALIDCALL;
    renderStates[state] = value;
    return D3D_OK;
}

// Only the two filter types are stored, and any filter but linear counts as not linear. Other
// types are accepted without effect.
HRESULT IDirect3DDevice9::SetSamplerState(unsigned sampler, D3DSAMPLERSTATETYPE type, unsigned value) {
    if (sampler != 0)
        return D3DERR_INVALIDCALL;
    if (type == D3DSAMP_MINFILTER)
        linearMinify = value == D3DTEXF_LINEAR;
    else if (type == D3DSAMP_MAGFILTER)
        linearMagnify = value == D3DTEXF_LINEAR;
    // Addressing is always clamped.
    return D3D_OK;
}

// Stores nothing; the call only confirms what drawing does anyway and refuses any other operation.
HRESULT IDirect3DDevice9::SetTextureStageState(unsigned stage, D3DTEXTURESTAGESTATETYPE, unsigned value) {
    // Colour and alpha are always the texture's modulated by the vertex colour.
    return stage == 0 && value == D3DTOP_MODULATE ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetFVF(unsigned newFvf) {
    // Stored even when refused, so DrawPrimitiveUP then fails until the one supported format is
    // set.
    fvf = newFvf;
    return newFvf == VertexFormat ? D3D_OK : D3DERR_INVALIDCALL;
}

// Only null is accepted: there are no shaders here.
HRESULT IDirect3DDevice9::SetVertexShader(const void* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }

// Vertices come with each DrawPrimitiveUP call, so only unsetting stream 0 succeeds.
HRESULT IDirect3DDevice9::SetStreamSource(unsigned stream, const void* buffer, unsigned, unsigned) {
    return stream == 0 && !buffer ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetScissorRect(const RECT* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    // Kept as given, without clipping to the target. SetRenderTarget and Reset overwrite it, so
    // set the scissor after them.
    scissor = *rect;
    return D3D_OK;
}

// Gathers the device's settings once per draw call for the rasterizer. Target and texture are
// plain pointers without a reference added; they stay valid because the device holds both during
// the draw.
RasterState IDirect3DDevice9::CurrentRasterState() const {
    RasterState state;
    state.target = renderTarget;
    state.texture = texture ? &texture->Level() : nullptr;
    // The one filter of a draw: pictures are mostly drawn at their size or larger.
    state.linear = linearMagnify || linearMinify;
    state.blend = renderStates[D3DRS_ALPHABLENDENABLE] != 0;
    state.source = static_cast<D3DBLEND>(renderStates[D3DRS_SRCBLEND]);
    state.destination = static_cast<D3DBLEND>(renderStates[D3DRS_DESTBLEND]);
    // Without separate alpha blending, alpha takes the colour factors and the two alpha states are
    // ignored.
    const bool separate = renderStates[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    state.sourceAlpha = separate ? static_cast<D3DBLEND>(renderStates[D3DRS_SRCBLENDALPHA]) : state.source;
    state.destinationAlpha = separate ? static_cast<D3DBLEND>(renderStates[D3DRS_DESTBLENDALPHA]) : state.destination;
    state.scissor = renderStates[D3DRS_SCISSORTESTENABLE] != 0;
    state.scissorRect = scissor;
    return state;
}

HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, unsigned primitives, const void* data,
                                          unsigned stride) {
    // The primitive limit of 1048576 keeps the sums below small: at most 3145728 vertices, about
    // 88 million bytes.
    if (!data || stride != VertexBytes || fvf != VertexFormat || !inScene || primitives > (1u << 20))
        return D3DERR_INVALIDCALL;
    // A list needs three vertices per triangle; strips and fans share theirs, so 4 triangles take
    // 12 vertices in a list but 6 in a strip or fan.
    const unsigned count = type == D3DPT_TRIANGLELIST ? primitives * 3 : primitives + 2;
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN)
        return D3DERR_INVALIDCALL;
    if (primitives == 0)
        return D3D_OK;
    std::vector<TransformedVertex> vertices(count);
    // Reads count vertices from the caller's memory, which must hold that many. Copying them means
    // the data needs no particular alignment.
    std::memcpy(vertices.data(), data, static_cast<size_t>(count) * VertexBytes);
    const RasterState state = CurrentRasterState();
    // Triangles are drawn in order, so later ones blend over earlier ones. Triangle 2 uses
    // vertices 6, 7, 8 of a list, 2, 3, 4 of a strip and 0, 3, 4 of a fan.
    for (unsigned i = 0; i < primitives; ++i) {
        if (type == D3DPT_TRIANGLELIST)
            RasterizeTriangle(state, vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]);
        else if (type == D3DPT_TRIANGLESTRIP)
            RasterizeTriangle(state, vertices[i], vertices[i + 1], vertices[i + 2]);
        else
            RasterizeTriangle(state, vertices[0], vertices[i + 1], vertices[i + 2]);
    }
    return D3D_OK;
}
