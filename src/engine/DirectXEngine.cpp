// The Direct3D 9 engine. Index:
//   set-up: Create, Init (the device reset), the destructor, BeginScene, Present
//   state: colour, blending, filtering, clip, render targets and the capture
//   drawing: Clear, fills, triangles, textures, the batch
//   reading: screenshots, ReadPixels (front buffer), ReadTargetPixels
#include "engine/DirectXEngine.h"

#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/NativeWindow.h"
#include "platform/IDirect3D9.h"
#include "platform/IDirect3DDevice9.h"
#include "platform/IDirect3DSurface9.h"
#include "platform/IDirect3DTexture9.h"
#include "platform/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Written as 0xAABBGGRR like the interface's colours, though ToD3D would leave both of these
// unchanged: red and blue are equal in each. That is why BeginCapture can hand Transparent
// straight to the device.
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Transparent = 0x00000000;
constexpr unsigned VertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr unsigned VertexBytes = sizeof(TransformedVertex);
// DrawPrimitiveUP steps through memory by this stride and reads the fields in the order
// VertexFormat implies: four floats of position, one colour word, two floats of texture
// coordinates, so 16 + 4 + 8 = 28. A field added to the struct would shift each vertex after the
// first.
static_assert(VertexBytes == 28, "pre-transformed vertices are 28 bytes");

// 0xAABBGGRR of the interface as Direct3D's 0xAARRGGBB.
D3DCOLOR ToD3D(uint32_t color) {
    // Alpha and green keep their places while red and blue change over: 0x80112233 becomes
    // 0x80332211.
    return (color & 0xff00ff00u) | (color & 0xffu) << 16 | (color >> 16 & 0xffu);
}

// Puts the result code in eight hexadecimal digits behind the message, so an HRESULT reads as it
// is written in the Direct3D headers.
std::string WithCode(const char* text, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(result));
    return std::string(text) + " (error code 0x" + code + ")";
}

// Cuts towards zero, not down: 2.7 gives 2, and -0.5 gives 0 rather than -1.
float Cut(float value) { return static_cast<float>(static_cast<int>(value)); }

// Depth 0 and a reciprocal w of 1 make x and y plain target pixels, with no perspective. The
// colour is converted here, so callers pass the interface's order and must not convert it first.
TransformedVertex Corner(float x, float y, uint32_t color, float u, float v) {
    return {x, y, 0, 1, ToD3D(color), u, v};
}

// Turns a point clockwise by angle degrees about (cx, cy) (y grows downwards).
void Turn(TransformedVertex& v, float cx, float cy, float angle) {
    // At 90 degrees the cosine is 0 and the sine 1, so a point one pixel to the right of the
    // centre ends one pixel below it.
    const float radians = angle * 3.14159265358979f / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = v.x - cx, dy = v.y - cy;
    v.x = cx + dx * c - dy * s;
    v.y = cy + dx * s + dy * c;
}

// The usage flag of the Direct3D texture itself tells the two row orders apart. SourceRows,
// SetRenderTarget and UpdateTexture all decide by it.
bool DrawnInto(const Texture* texture) {
    return texture->d3dTexture && (texture->d3dTexture->usage & D3DUSAGE_RENDERTARGET);
}

// Texture rows run from v = 0 down the memory; a picture drawn into has its top row first, a
// sprite picture its bottom row. top and bottom are counted from the bottom of the picture.
void SourceRows(const Texture* texture, float fromBottomLow, float fromBottomHigh, float height, float& vTop,
                float& vBottom) {
    // For rows 10 to 30 from the bottom of a picture 100 high, a render target gives vTop 0.7 and
    // vBottom 0.9. A sprite picture gives 0.3 and 0.1: v then falls down the screen, which turns
    // the bottom-up rows upright.
    if (DrawnInto(texture)) {
        vTop = 1 - fromBottomHigh / height;
        vBottom = 1 - fromBottomLow / height;
    } else {
        vTop = fromBottomHigh / height;
        vBottom = fromBottomLow / height;
    }
}

void ReleaseDirect3DTexture(IDirect3DTexture9* texture) { texture->Release(); }

// A render target texture of w by h pixels, with or without alpha, made on the device.
HRESULT MakeTargetTexture(IDirect3DDevice9& device, Texture& texture, int w, int h, bool translucent) {
    IDirect3DTexture9* created = nullptr;
    const HRESULT result = device.CreateTexture(static_cast<unsigned>(w), static_cast<unsigned>(h), 1,
                                                D3DUSAGE_RENDERTARGET, translucent ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8,
                                                D3DPOOL_DEFAULT, &created, nullptr);
    // On failure the texture is left untouched; its fields are filled only once the device has
    // made the picture.
    if (FAILED(result))
        return result;
    texture.d3dTexture = created;
    texture.width = static_cast<uint16_t>(w);
    texture.height = static_cast<uint16_t>(h);
    // A fresh revision lets code that remembers drawings of this texture, such as the comparison
    // in DrawList, see that its content is no longer the same.
    texture.revision = Texture::NextRevision();
    return D3D_OK;
}

} // namespace

DirectXEngine::DirectXEngine(NativeWindow* nativeWindow) : nativeWindow(nativeWindow) {
    // Static, so it is shared by all textures in the program, not kept per engine.
    Texture::releaseDirect3DTexture = ReleaseDirect3DTexture;
}

// Releases in order of dependence: the capture and the saved target belong to the device, and the
// device was made by the Direct3D object, so each goes before what it came from.
DirectXEngine::~DirectXEngine() {
    capture.reset();
    if (savedTarget)
        savedTarget->Release();
    if (device) {
        device->SetTexture(0, nullptr);
        device->Release();
    }
    if (direct3D)
        direct3D->Release();
}

void DirectXEngine::Report(const std::string& text) { ShowSystemMessageBox("Error", text, MessageBoxWarning); }

bool DirectXEngine::Fail(const std::string& text) {
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    SDL_SetError("%s", text.c_str());
    Report(text);
    return false;
}

// Makes the Direct3D object, then the device, then leaves all drawing state to Init, which also
// runs after a lost device. State that must survive a reset therefore belongs in Init, not here.
bool DirectXEngine::Create() {
    SDL_Window* window = nativeWindow ? nativeWindow->GetSDLWindow() : nullptr;
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3D)
        return Fail("Failed creating Direct3D9 object");
    HRESULT result = direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &displayMode);
    if (FAILED(result))
        return Fail(WithCode("Failed to get adapter display mode", result));
    D3DCAPS9 caps{};
    result = direct3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    if (FAILED(result))
        return Fail(WithCode("Failed to get device caps", result));
    const auto width = static_cast<unsigned>(GetWindow() ? GetWindow()->GetWidth() : 0);
    const auto height = static_cast<unsigned>(GetWindow() ? GetWindow()->GetHeight() : 0);
    presentParameters = {width,  height, displayMode.Format, 0, D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD,
                         nullptr, true,  false,              0, 0,                   D3DPRESENT_INTERVAL_IMMEDIATE};
    // A pure device is only allowed together with hardware vertex processing, so the two flags are
    // chosen as a pair; without vertex processing capabilities the work falls to the processor.
    const unsigned behaviour = caps.VertexProcessingCaps != 0
                                   ? D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE
                                   : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    result = direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, behaviour, &presentParameters, &device);
    if (FAILED(result)) {
        device = nullptr;
        return Fail(WithCode("Failed to create device", result));
    }
    return Init();
}

// Resets the device to the window's present size and rebuilds what a reset destroys. Create calls
// it once, and BeginScene calls it when a lost device can be used again. Calling it with no device
// just returns false.
bool DirectXEngine::Init() {
    if (!device)
        return false;
    // A reset loses the picture in the window, so anyone comparing WindowContent must see a new
    // number.
    ++windowContent;
    // Direct3D refuses to reset a device while render targets or other default-pool resources are
    // still held. The capture texture and the reference to the back buffer must both go before
    // Reset is called.
    capture.reset();
    if (savedTarget) {
        savedTarget->Release();
        savedTarget = nullptr;
    }
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    HRESULT result = direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &displayMode);
    if (FAILED(result))
        return Fail(WithCode("Failed to get adapter display mode in reset", result));
    // At least one pixel each way, because a minimised or missing window may report 0, and
    // Direct3D takes a windowed size of 0 to mean the window's own size.
    presentParameters.BackBufferWidth = static_cast<unsigned>(std::max(1, GetWindow() ? GetWindow()->GetWidth() : 1));
    presentParameters.BackBufferHeight = static_cast<unsigned>(std::max(1, GetWindow() ? GetWindow()->GetHeight() : 1));
    presentParameters.BackBufferFormat = displayMode.Format;
    presentParameters.Windowed = true;
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // A failed reset is tried again at the next frame.
    sceneOpen = false;
    if (FAILED(device->Reset(&presentParameters)))
        return false;
    // From here on the state is set again from nothing, since a successful reset puts render,
    // texture stage and sampler states back to their defaults.
    device->SetVertexShader(nullptr);
    device->SetFVF(VertexFormat);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    // The reset has changed the blend state behind the cache's back. With -1, which no mode
    // equals, the next ApplyBlend cannot skip its work.
    appliedBlend = -1;
    ApplyBlend(1);
    // By default the first stage takes alpha from the texture alone. Multiplying it with the
    // vertex alpha is what lets the current colour fade a picture.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    // Clamping stops linear filtering at a picture's edge from mixing in texels of the opposite
    // edge.
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    clipped = false;
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    // Right after a reset the current target is the back buffer. This call takes a reference to
    // it, kept so that SetRenderTarget can return to the window, and released before the next
    // reset or in the destructor.
    device->GetRenderTarget(0, &savedTarget);
    drawingToWindow = true;
    capture.reset(new Texture);
    result = MakeTargetTexture(*device, *capture, CaptureSize, CaptureSize, true);
    if (FAILED(result)) {
        capture.reset();
        return Fail(WithCode("Failed to create render target in reset", result));
    }
    return true;
}

// Decides whether a frame can be drawn. A lost device gives false until it may be reset; then Init
// runs, and if that fails the device still asks for a reset, so the next frame tries once more.
bool DirectXEngine::BeginScene() {
    if (!device)
        return false;
    const HRESULT state = device->TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST)
        return false;
    if (state == D3DERR_DEVICENOTRESET && !Init())
        return false;
    EnsureScene();
    return true;
}

// Drawing outside BeginScene and Present (tests, the frame cache's first picture) opens a scene.
void DirectXEngine::EnsureScene() {
    // If the device refuses, sceneOpen stays false and the next drawing call tries again.
    if (!sceneOpen && device)
        sceneOpen = !FAILED(device->BeginScene());
}

// Ends the frame in a fixed order: a waiting screenshot is read, the scene is closed, the picture
// is shown. The screenshot must come first, as the back buffer's content is undefined once it has
// been presented with the discard effect.
void DirectXEngine::Present() {
    if (!device)
        return;
    if (screenshotCallback) {
        // The request is taken out before it is served, so a callback may ask for another
        // screenshot and have it kept for the next Present. If the rectangle is empty or cannot be
        // read, the request ends without a call.
        ScreenshotCallback callback = std::move(screenshotCallback);
        screenshotCallback = nullptr;
        const int w = screenshotW, h = screenshotH;
        std::vector<uint32_t> argb(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
        if (w > 0 && h > 0 && ReadTargetPixels(screenshotX, screenshotY, w, h, argb.data())) {
            auto pixels = std::make_unique<uint8_t[]>(argb.size() * 3);
            for (int row = 0; row < h; ++row)
                for (int x = 0; x < w; ++x) {
                    // Rows are turned over and alpha is dropped. With h = 3, output row 0 comes
                    // from read row 2, and each pixel becomes three bytes: red, green, blue.
                    const uint32_t p = argb[static_cast<size_t>(h - 1 - row) * w + x];
                    uint8_t* out = pixels.get() + (static_cast<size_t>(row) * w + x) * 3;
                    out[0] = p >> 16 & 0xff, out[1] = p >> 8 & 0xff, out[2] = p & 0xff;
                }
            callback(pixels);
        }
    }
    if (sceneOpen)
        device->EndScene();
    sceneOpen = false;
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // The back buffer no longer holds the frame just shown, so this counts as a change even if
    // nothing new is drawn.
    ++windowContent;
}

// Called first by each method that draws, before it touches device state. It opens a scene if
// needed and counts the change, but only for the window: drawing into a texture or the capture
// leaves the window's picture as it was.
void DirectXEngine::Drawn() {
    EnsureScene();
    if (drawingToWindow)
        ++windowContent;
}

// The same sums as SDL's blend modes, alpha included.
void DirectXEngine::ApplyBlend(int mode) {
    // Modes outside 0 to 3 mean no blending. They are folded to 0 before the comparison, so the
    // cache holds only real modes.
    if (mode < 0 || mode > 3)
        mode = 0;
    // Saves repeated state changes between drawings of one mode. This holds only while the blend
    // states are set nowhere else; a direct SetRenderState on them would leave appliedBlend wrong.
    if (mode == appliedBlend)
        return;
    appliedBlend = mode;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, mode != 0);
    if (mode == 0)
        return;
    struct Sums {
        D3DBLEND source, destination, sourceAlpha, destinationAlpha;
    };
    // Mode 1 is the usual mix: half-transparent paint over an opaque target gives half of each
    // colour, and alpha 0.5 + 1 * 0.5 = 1, so the target stays opaque. Mode 2 adds the source
    // scaled by its alpha; mode 3 multiplies source and target and adds the target scaled by one
    // minus the source alpha. Both of these keep the target's alpha.
    const Sums sums = mode == 1   ? Sums{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA}
                      : mode == 2 ? Sums{D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE}
                                  : Sums{D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLEND_ZERO, D3DBLEND_ONE};
    device->SetRenderState(D3DRS_SRCBLEND, sums.source);
    device->SetRenderState(D3DRS_DESTBLEND, sums.destination);
    device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLENDALPHA, sums.sourceAlpha);
    device->SetRenderState(D3DRS_DESTBLENDALPHA, sums.destinationAlpha);
}

// Holds for all later textures until changed; Init sets linear filtering again after a reset.
void DirectXEngine::SetFiltering(bool nearest) {
    if (!device)
        return;
    const unsigned filter = nearest ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
}

// Edges are cut towards zero to whole pixels, and the right and bottom edges lie outside the clip:
// 10 to 20 lets columns 10 to 19 through. The flag is kept for Clear, which has to lift the test
// for a moment.
void DirectXEngine::SetClip(float x1, float y1, float x2, float y2) {
    if (!device)
        return;
    const RECT rect{static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                    static_cast<int32_t>(y2)};
    device->SetScissorRect(&rect);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
    clipped = true;
}

void DirectXEngine::ResetClip() {
    if (!device)
        return;
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    clipped = false;
}

bool DirectXEngine::CreateRenderTarget(Texture* texture, int w, int h, bool translucent) {
    // The upper limit comes from Texture, whose width and height are 16-bit; a larger size would
    // wrap round when stored.
    if (!texture || !device || w <= 0 || h <= 0 || w > 0xffff || h > 0xffff)
        return false;
    return !FAILED(MakeTargetTexture(*device, *texture, w, h, translucent));
}

void DirectXEngine::SetRenderTarget(Texture* texture) {
    if (!device)
        return;
    // GetSurfaceLevel hands out a reference of its own. The device keeps another while the surface
    // is its target, so this one is released at once.
    IDirect3DSurface9* surface = nullptr;
    if (texture && DrawnInto(texture) && !FAILED(texture->d3dTexture->GetSurfaceLevel(0, &surface))) {
        device->SetRenderTarget(0, surface);
        surface->Release();
        drawingToWindow = false;
    } else {
        // Null, a sprite picture and a surface that cannot be had all lead back to the window.
        device->SetRenderTarget(0, savedTarget);
        drawingToWindow = true;
    }
}

void DirectXEngine::BeginCapture() {
    if (!capture)
        return;
    SetRenderTarget(capture.get());
    // Only the scene is opened, without Drawn, because the clear touches the capture and not the
    // window.
    EnsureScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, Transparent, 1.0f, 0);
}

void DirectXEngine::EndCapture() { SetRenderTarget(nullptr); }

void DirectXEngine::DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW,
                                float srcH) {
    if (!capture)
        return;
    // Faded by the current alpha, not tinted.
    const uint32_t kept = currentColor;
    currentColor = 0x00ffffff | (kept & 0xff000000);
    const float size = CaptureSize;
    // Stored rows count from the bottom.
    DrawTexture(capture.get(), x, y, w, h, size, size, srcX, size - srcY - srcH, srcX + srcW, size - srcY, 0, false);
    currentColor = kept;
}

// Copies the image into a managed texture, which Direct3D restores by itself after a reset, so
// Init need not rebuild it as it does the capture. The old texture is released only once a new one
// exists, so a failed creation keeps the old picture.
void DirectXEngine::CreateTexture(Texture* texture, const Image* image, bool) {
    if (!texture || !image || !image->pixels || image->width == 0 || image->height == 0 || !device)
        return;
    IDirect3DTexture9* created = nullptr;
    if (FAILED(device->CreateTexture(image->width, image->height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &created,
                                     nullptr))) {
        Report("Failed to create sprite texture");
        return;
    }
    D3DLOCKED_RECT locked{};
    if (!FAILED(created->LockRect(0, &locked, nullptr, 0))) {
        // Blue, green, red, alpha bytes are 0xAARRGGBB words; the stored rows go in as stored.
        const size_t rowBytes = static_cast<size_t>(image->width) * 4;
        // Row by row, because the locked memory may have a pitch wider than the row's own bytes.
        for (int row = 0; row < image->height; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        image->pixels + rowBytes * row, rowBytes);
        created->UnlockRect(0);
    }
    if (texture->d3dTexture)
        texture->d3dTexture->Release();
    texture->d3dTexture = created;
    texture->revision = Texture::NextRevision();
}

// Replaces a rectangle of a picture with tightly packed rows, the top row first, x and y counted
// from the picture's top left. Both branches take the same input and differ in how they reach the
// texture and in which order its rows lie.
void DirectXEngine::UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) {
    if (!texture || !texture->d3dTexture || !pixels || w <= 0 || h <= 0 || !device)
        return;
    if (DrawnInto(texture)) {
        // Rows from the top, as the picture keeps them; through a system-memory surface.
        IDirect3DSurface9* staging = nullptr;
        IDirect3DSurface9* level = nullptr;
        // A render target in the default pool cannot be locked, so the pixels are written to a
        // surface that can be and the device copies them across.
        if (FAILED(device->CreateOffscreenPlainSurface(static_cast<unsigned>(w), static_cast<unsigned>(h),
                                                       D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging, nullptr)))
            return;
        D3DLOCKED_RECT locked{};
        if (!FAILED(staging->LockRect(&locked, nullptr, 0))) {
            for (int row = 0; row < h; ++row)
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                            pixels + static_cast<size_t>(row) * w, static_cast<size_t>(w) * 4);
            staging->UnlockRect();
            const POINT at{x, y};
            if (!FAILED(texture->d3dTexture->GetSurfaceLevel(0, &level))) {
                device->UpdateSurface(staging, nullptr, level, &at);
                level->Release();
            }
        }
        staging->Release();
    } else {
        // A sprite picture keeps its rows bottom-up.
        const RECT area{x, texture->height - y - h, x + w, texture->height - y};
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->d3dTexture->LockRect(0, &locked, &area, 0)))
            return;
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        pixels + static_cast<size_t>(h - 1 - row) * w, static_cast<size_t>(w) * 4);
        texture->d3dTexture->UnlockRect(0);
    }
    texture->revision = Texture::NextRevision();
}

void DirectXEngine::Clear(uint32_t color) {
    if (!device)
        return;
    Drawn();
    // The whole target, whatever the clip, as the other engines clear.
    if (clipped)
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, ToD3D(color), 1.0f, 0);
    if (clipped)
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
}

void DirectXEngine::DrawQuad(TransformedVertex (&corners)[4]) {
    // Two triangles from four corners: the first three, then the last three, sharing the edge from
    // top right to bottom left. The vertices are read during the call, so the caller's local array
    // is enough.
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, VertexBytes);
}

void DirectXEngine::FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) {
    if (!device)
        return;
    Drawn();
    ApplyBlend(blendMode);
    // With no texture bound the stage reads opaque white, so the multiplication leaves the vertex
    // colour as it is. Without this the last picture drawn would show in the fill.
    device->SetTexture(0, nullptr);
    // Whole pixels, as the SDL engine fills them; not moved by half a pixel.
    x = Cut(x), y = Cut(y), w = Cut(w), h = Cut(h);
    TransformedVertex corners[4] = {Corner(x, y, color, 0, 0), Corner(x + w, y, color, 0, 0),
                                    Corner(x, y + h, color, 0, 0), Corner(x + w, y + h, color, 0, 0)};
    if (rotate)
        for (TransformedVertex& v : corners)
            Turn(v, x, y, angle);
    DrawQuad(corners);
    // A fill also resets the current colour, so a picture drawn next is untinted unless SetColor
    // comes in between. FillTriangles does not do this.
    currentColor = White;
}

void DirectXEngine::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2,
                                 float x3, float y3) {
    const ColouredVertex corners[3] = {{x1, y1, c1}, {x2, y2, c2}, {x3, y3, c3}};
    FillTriangles(corners, 3);
}

void DirectXEngine::FillTriangles(const ColouredVertex* triangles, int count) {
    if (!triangles || count < 3 || !device)
        return;
    Drawn();
    ApplyBlend(blendMode);
    device->SetTexture(0, nullptr);
    // Left-over corners that make no whole triangle are dropped: 8 becomes 6. The count is at
    // least 3 here, so one triangle always remains.
    count -= count % 3;
    vertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        vertices[static_cast<size_t>(i)] =
            Corner(triangles[i].x - 0.5f, triangles[i].y - 0.5f, triangles[i].colour, 0, 0);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<unsigned>(count / 3), vertices.data(), VertexBytes);
}

// The source is given by two corners whose y counts from the bottom of the picture. Texture
// coordinates are divided by the texture's own size; the size passed in is ignored. Blending is
// mode 1 whatever SetBlendMode says.
void DirectXEngine::DrawTexture(Texture* texture, float x, float y, float w, float h, float, float, float srcX1,
                                float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    if (!texture || !texture->d3dTexture || !device)
        return;
    Drawn();
    ApplyBlend(1);
    device->SetTexture(0, texture->d3dTexture);
    const float width = texture->width, height = texture->height;
    const float u0 = Cut(srcX1) / width, u1 = Cut(srcX2) / width;
    float vTop = 0, vBottom = 0;
    SourceRows(texture, Cut(srcY1), Cut(srcY2), height, vTop, vBottom);
    // Cut first, shifted after: x = 10.7 and w = 20.9 give 9.5 and 20, so the quad runs from 9.5
    // to 29.5 and covers the centres of pixels 10 to 29. Shifting before the cut would lose the
    // half pixel.
    x = Cut(x) - 0.5f, y = Cut(y) - 0.5f, w = Cut(w), h = Cut(h);
    TransformedVertex corners[4] = {Corner(x, y, currentColor, u0, vTop), Corner(x + w, y, currentColor, u1, vTop),
                                    Corner(x, y + h, currentColor, u0, vBottom),
                                    Corner(x + w, y + h, currentColor, u1, vBottom)};
    if (rotate)
        for (TransformedVertex& v : corners)
            Turn(v, x + w / 2, y + h / 2, angle);
    DrawQuad(corners);
}

void DirectXEngine::DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                                       float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2,
                                       uint32_t c3, uint32_t c4) {
    if (!texture || !texture->d3dTexture || texW == 0 || texH == 0 || !device)
        return;
    Drawn();
    ApplyBlend(1);
    device->SetTexture(0, texture->d3dTexture);
    const float u0 = srcX / texW, u1 = (srcX + srcW) / texW;
    float vTop = 0, vBottom = 0;
    // Here srcY counts from the top, so it is turned round for SourceRows. With texH = 64, srcY =
    // 8 and srcH = 16 the rows are 40 to 56 from the bottom; a drawn-into texture then gets vTop =
    // 1 - 56/64 = 0.125, which is 8/64 again. Unlike DrawTexture, nothing is cut to whole pixels.
    SourceRows(texture, texH - srcY - srcH, texH - srcY, texH, vTop, vBottom);
    x -= 0.5f, y -= 0.5f;
    TransformedVertex corners[4] = {Corner(x, y, c1, u0, vTop), Corner(x + w, y, c2, u1, vTop),
                                    Corner(x, y + h, c3, u0, vBottom), Corner(x + w, y + h, c4, u1, vBottom)};
    DrawQuad(corners);
}

// Draws many parts of one texture with one device call, all tinted by the current colour. Source
// rectangles are read as in DrawTextureColored, with the y from the top.
void DirectXEngine::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    if (!quads || count <= 0 || !texture || !texture->d3dTexture || !device)
        return;
    Drawn();
    ApplyBlend(1);
    device->SetTexture(0, texture->d3dTexture);
    // Two triangles a quad, all in one list.
    vertices.clear();
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = quads[i];
        // Such a quad would divide by zero below. It is left out and the rest of the batch is
        // still drawn, so the vertex count may be less than six times count.
        if (q.texW == 0 || q.texH == 0)
            continue;
        const float u0 = q.srcX / q.texW, u1 = (q.srcX + q.srcW) / q.texW;
        float vTop = 0, vBottom = 0;
        SourceRows(texture, q.texH - q.srcY - q.srcH, q.texH - q.srcY, q.texH, vTop, vBottom);
        const float x = q.x - 0.5f, y = q.y - 0.5f;
        const TransformedVertex topLeft = Corner(x, y, currentColor, u0, vTop);
        const TransformedVertex topRight = Corner(x + q.w, y, currentColor, u1, vTop);
        const TransformedVertex bottomLeft = Corner(x, y + q.h, currentColor, u0, vBottom);
        const TransformedVertex bottomRight = Corner(x + q.w, y + q.h, currentColor, u1, vBottom);
        vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, topRight, bottomLeft, bottomRight});
    }
    if (!vertices.empty())
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<unsigned>(vertices.size() / 3), vertices.data(),
                                VertexBytes);
}

void DirectXEngine::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
    // Only notes the request; Present serves it. One request is held at a time, so a second one
    // before Present replaces the first.
    screenshotX = x, screenshotY = y, screenshotW = w, screenshotH = h;
    screenshotCallback = std::move(callback);
}

std::unique_ptr<uint8_t[]> DirectXEngine::ReadPixels(int x, int y, int w, int h) {
    if (!device || w <= 0 || h <= 0)
        return nullptr;
    // The array starts zeroed, so any part of the rectangle that lies off the screen comes out
    // black.
    auto pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(w) * h * 3);
    int left = 0, top = 0;
    SDL_Window* window = nativeWindow ? nativeWindow->GetSDLWindow() : nullptr;
    // The front buffer is addressed in screen pixels, so the window's position is added to each
    // coordinate: with the window at 100, column 5 is read from screen column 105.
    if (window)
        SDL_GetWindowPosition(window, &left, &top);
    D3DDISPLAYMODE mode{};
    device->GetDisplayMode(0, &mode);
    IDirect3DSurface9* desktop = nullptr;
    if (FAILED(device->CreateOffscreenPlainSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, &desktop,
                                                   nullptr))) {
        Report("Too bad, creating an offscreen plain surface did not work.");
        return nullptr;
    }
    if (FAILED(device->GetFrontBufferData(0, desktop))) {
        desktop->Release();
        Report("Too bad, getting front buffer data did not work.");
        return nullptr;
    }
    D3DLOCKED_RECT locked{};
    if (!FAILED(desktop->LockRect(&locked, nullptr, D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK | D3DLOCK_NO_DIRTY_UPDATE))) {
        for (int row = 0; row < h; ++row) {
            const int screenY = top + y + row;
            if (screenY < 0 || screenY >= static_cast<int>(mode.Height))
                continue;
            const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                 static_cast<size_t>(screenY) * locked.Pitch);
            // The rectangle's top row goes last.
            uint8_t* out = pixels.get() + static_cast<size_t>(h - 1 - row) * w * 3;
            for (int col = 0; col < w; ++col) {
                const int screenX = left + x + col;
                if (screenX < 0 || screenX >= static_cast<int>(mode.Width))
                    continue;
                const uint32_t p = line[screenX];
                out[col * 3] = p >> 16 & 0xff, out[col * 3 + 1] = p >> 8 & 0xff, out[col * 3 + 2] = p & 0xff;
            }
        }
        desktop->UnlockRect();
    }
    desktop->Release();
    return pixels;
}

// Reads whatever target is current, window or texture, into tightly packed 0xAARRGGBB words with
// the top row first. False means the pixels were not written.
bool DirectXEngine::ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) {
    if (!pixels || w <= 0 || h <= 0 || !device)
        return false;
    IDirect3DSurface9* target = nullptr;
    if (FAILED(device->GetRenderTarget(0, &target)))
        return false;
    // Our device keeps its targets in memory, where they can be read in place.
    const RECT area{x, y, x + w, y + h};
    D3DLOCKED_RECT locked{};
    const bool read = !FAILED(target->LockRect(&locked, &area, D3DLOCK_READONLY));
    if (read) {
        // The lock starts at the rectangle's corner, so row 0 here is row y of the target; the
        // pitch is still that of the whole target.
        for (int row = 0; row < h; ++row)
            std::memcpy(pixels + static_cast<size_t>(row) * w,
                        static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        static_cast<size_t>(w) * 4);
        target->UnlockRect();
    }
    // GetRenderTarget added a reference, which has to be given back whether or not the read
    // worked; one left over on the back buffer would make the next reset fail.
    target->Release();
    return read;
}
