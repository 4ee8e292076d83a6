#include "engine/SDLGraphicsEngine.h"

#include "engine/Image.h"
#include "engine/LightGrids.h"
#include "engine/NativeWindow.h"
#include "engine/ShadedGrid.h"
#include "engine/SoftwareBlend.h"
#include "engine/Texture.h"
#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

SDL_Color ToSDLColor(uint32_t color) {
    return {static_cast<Uint8>(color), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color >> 16),
            static_cast<Uint8>(color >> 24)};
}

// Marks textures whose every pixel is opaque. Unless faded they are copied rather than blended:
// the same picture, at a fraction of the software renderer's cost.
char OpaqueMark;

void ChooseBlending(SDL_Texture* texture, bool faded) {
    bool copy = !faded && SDL_GetTextureUserData(texture) == &OpaqueMark;
    SDL_BlendMode wanted = copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode current;
    SDL_GetTextureBlendMode(texture, &current);
    if (current != wanted)
        SDL_SetTextureBlendMode(texture, wanted);
}

// Sets a texture's modulation to the colour, touching SDL only where it differs; translucent
// corner colours fade the texture as a translucent colour does.
void Modulate(SDL_Texture* texture, uint32_t color, bool translucentCorners = false) {
    SDL_Color wanted = ToSDLColor(color);
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    if (r != wanted.r || g != wanted.g || b != wanted.b)
        SDL_SetTextureColorMod(texture, wanted.r, wanted.g, wanted.b);
    SDL_GetTextureAlphaMod(texture, &a);
    if (a != wanted.a)
        SDL_SetTextureAlphaMod(texture, wanted.a);
    ChooseBlending(texture, translucentCorners || wanted.a < 255);
}

bool AnyTranslucent(std::initializer_list<uint32_t> colors) {
    return std::any_of(colors.begin(), colors.end(), [](uint32_t c) { return (c >> 24) < 255; });
}

// Whether every alpha of the picture is the value.
bool EveryAlphaIs(const Image& image, uint8_t value) {
    const size_t bytes = size_t(image.width) * image.height * 4;
    for (size_t alpha = 3; alpha < bytes; alpha += 4)
        if (image.pixels[alpha] != value)
            return false;
    return true;
}

// Marks textures whose every pixel is fully transparent: always blended, they leave the pixels
// under them as they are, and are not drawn at all.
char InvisibleMark;

bool ShowsNothing(const Texture& texture) {
    return SDL_GetTextureUserData(texture.sdlTexture) == &InvisibleMark;
}

// SetBlendMode's number that copies pixels as they are.
constexpr int NoBlending = 0;

SDL_BlendMode ToSDLBlend(int mode) {
    return mode == 1 ? SDL_BLENDMODE_BLEND : mode == 2 ? SDL_BLENDMODE_ADD : mode == 3 ? SDL_BLENDMODE_MUL : SDL_BLENDMODE_NONE;
}

// The bits of a corner colour without which a blend leaves the pixels as they are: alpha for
// blending, colour for adding; every bit where any colour changes them.
uint32_t ChangingBits(int mode) {
    return mode == 1 ? 0xff000000 : mode == 2 ? 0x00ffffff : 0xffffffff;
}

SDL_Rect ToSDLRect(const PixelRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

SDL_Rect CutRect(float x, float y, float w, float h) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

// The quad as two triangles, one colour per corner (top-left, top-right, bottom-left,
// bottom-right).
void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const GlyphQuad& q, uint32_t c1, uint32_t c2,
                uint32_t c3, uint32_t c4) {
    float left = q.srcX / q.texW;
    float right = (q.srcX + q.srcW) / q.texW;
    float top = q.srcY / q.texH;
    float bottom = (q.srcY + q.srcH) / q.texH;
    SDL_Vertex vertices[4] = {
        {{q.x, q.y}, ToSDLColor(c1), {left, top}},
        {{q.x + q.w, q.y}, ToSDLColor(c2), {right, top}},
        {{q.x, q.y + q.h}, ToSDLColor(c3), {left, bottom}},
        {{q.x + q.w, q.y + q.h}, ToSDLColor(c4), {right, bottom}},
    };
    const int indices[6] = {0, 1, 2, 3, 2, 1};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}

// Truncating after the range check gives floor's answer without a library call per coordinate.
bool IsWhole(float value) {
    return std::abs(value) < 1e7f && value == static_cast<float>(static_cast<int32_t>(value));
}

// A quad whose picture lands pixel for pixel, unscaled, at whole pixels: a copy of its source
// with the colour as modulation gives the pixels of its two triangles at a fraction of the cost.
bool IsPlainCopy(const Texture& texture, const GlyphQuad& q) {
    return q.texW == texture.width && q.texH == texture.height && q.w == q.srcW && q.h == q.srcH && IsWhole(q.x) && IsWhole(q.y) && IsWhole(q.w) && IsWhole(q.h) &&
           IsWhole(q.srcX) && IsWhole(q.srcY);
}

void RenderPlainCopy(SDL_Renderer* renderer, SDL_Texture* texture, const GlyphQuad& q) {
    SDL_Rect source = CutRect(q.srcX, q.srcY, q.srcW, q.srcH);
    SDL_Rect dest = CutRect(q.x, q.y, q.w, q.h);
    SDL_RenderCopy(renderer, texture, &source, &dest);
}

} // namespace

const char* RenderDriverHint(int64_t driverChoice) {
    switch (driverChoice) {
    case 2:
        return "direct3d";
    case 3:
        return "opengl";
    case 4:
        return "metal";
    default:
        return "direct3d11";
    }
}

SDLGraphicsEngine::SDLGraphicsEngine(NativeWindow* nativeWindow, int64_t driverChoice)
    : nativeWindow(nativeWindow) {
    // A driver SDL does not have here makes it take the first accelerated one that works.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, RenderDriverHint(driverChoice));
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "true");
}

SDLGraphicsEngine::~SDLGraphicsEngine() {
    if (captureTarget)
        SDL_DestroyTexture(captureTarget);
    for (SDL_Texture* picture : {gridPicture.texture, blendedPicture.texture})
        if (picture)
            SDL_DestroyTexture(picture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
}

SDL_Window* SDLGraphicsEngine::RenderWindow() const {
    return nativeWindow ? nativeWindow->GetSDLWindow() : nullptr;
}

bool SDLGraphicsEngine::Create() {
    SDL_Window* window = RenderWindow();
    if (!window)
        return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        // SDL passes over a driver it lacks (the Direct3D and Metal choices on Linux) or one that
        // fails only to the accelerated ones; where none of those works, its software renderer
        // still draws.
        LogFailure("Couldn't create an accelerated renderer; drawing with SDL's software renderer", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        LogFailure("Couldn't create the renderer", SDL_GetError());
        return false;
    }
    return Init();
}

bool SDLGraphicsEngine::Init() {
    // A new size gives the window new pixels.
    ++windowContent;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    softwareRenderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (captureTarget)
        SDL_DestroyTexture(captureTarget);
    captureTarget =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_UNKNOWN, SDL_TEXTUREACCESS_TARGET, CaptureSize, CaptureSize);
    captureDrawn = {0, 0, CaptureSize, CaptureSize};
    if (!captureTarget)
        LogFailure("Couldn't create the capture texture", SDL_GetError());
    SDL_SetTextureScaleMode(captureTarget, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(captureTarget, SDL_BLENDMODE_BLEND);

    // On high-density displays the output has more pixels than the window; callers keep
    // drawing in window units.
    int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    SDL_GetWindowSize(RenderWindow(), &windowW, &windowH);
    if ((outputW != windowW || outputH != windowH) && windowW > 0 && windowH > 0)
        SDL_RenderSetScale(renderer, static_cast<float>(outputW) / static_cast<float>(windowW),
                           static_cast<float>(outputH) / static_cast<float>(windowH));
    return true;
}

void SDLGraphicsEngine::CreateTexture(Texture* texture, const Image* image, bool nearest) {
    if (!texture || !image || !image->pixels || image->width == 0 || image->height == 0)
        return;
    int width = image->width;
    int height = image->height;
    SDL_Texture* created =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!created) {
        LogFailure("Couldn't create a " + std::to_string(width) + "x" + std::to_string(height) + " texture",
                   SDL_GetError());
        return;
    }
    // Turn the stored bottom-up rows the right way up.
    size_t pitch = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> upright(pitch * height);
    for (int row = 0; row < height; ++row)
        std::memcpy(upright.data() + pitch * row, image->pixels + pitch * (height - 1 - row), pitch);
    SDL_UpdateTexture(created, nullptr, upright.data(), static_cast<int>(pitch));
    if (EveryAlphaIs(*image, 255))
        SDL_SetTextureUserData(created, &OpaqueMark);
    else if (EveryAlphaIs(*image, 0))
        SDL_SetTextureUserData(created, &InvisibleMark);
    ChooseBlending(created, false);
    SDL_SetTextureScaleMode(created, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    texture->sdlTexture = created;
    texture->revision = Texture::NextRevision();
}

void SDLGraphicsEngine::SetColor(uint32_t color) {
    currentColor = color;
}

void SDLGraphicsEngine::UseDrawColour(uint32_t color) {
    SDL_Color wanted = ToSDLColor(color);
    SDL_Color current{};
    SDL_GetRenderDrawColor(renderer, &current.r, &current.g, &current.b, &current.a);
    if (current.r != wanted.r || current.g != wanted.g || current.b != wanted.b || current.a != wanted.a)
        SDL_SetRenderDrawColor(renderer, wanted.r, wanted.g, wanted.b, wanted.a);
}

template <typename Reach>
void SDLGraphicsEngine::Drawn(const Reach& reach) {
    if (drawingToWindow)
        ++windowContent;
    else if (capturing)
        captureDrawn = captureDrawn.Union(reach().Intersect({0, 0, CaptureSize, CaptureSize}));
}

void SDLGraphicsEngine::Drawn() {
    Drawn([] { return PixelRect::Everything(); });
}

void SDLGraphicsEngine::Clear(uint32_t color) {
    Drawn();
    UseDrawColour(color);
    SDL_RenderClear(renderer);
}

bool SDLGraphicsEngine::BeginScene() { return true; }

void SDLGraphicsEngine::Present() {
    fillPicture = nullptr;
    if (screenshotCallback)
        ServeScreenshot();
    SDL_RenderPresent(renderer);
    if (!softwareRenderer)
        ++windowContent;
}

void SDLGraphicsEngine::ServeScreenshot() {
    ScreenshotCallback callback = std::move(screenshotCallback);
    screenshotCallback = nullptr;
    const ScreenshotRect r = screenshotRect;
    if (r.w <= 0 || r.h <= 0)
        return;
    size_t pitch = static_cast<size_t>(r.w) * 3;
    // Zeroed, so that parts of the rectangle outside the frame read black.
    auto read = std::make_unique<uint8_t[]>(pitch * r.h);
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, read.get(), static_cast<int>(pitch));
    auto pixels = std::make_unique<uint8_t[]>(pitch * r.h);
    for (int row = 0; row < r.h; ++row)
        std::memcpy(pixels.get() + pitch * row, read.get() + pitch * (r.h - 1 - row), pitch);
    callback(pixels);
}

void SDLGraphicsEngine::FillRect(uint32_t color, float x, float y, float w, float h, float, bool) {
    SDL_Rect rect = CutRect(x, y, w, h);
    // A rectangle of no size fills nothing: SDL's outline of it would draw a stub.
    if (rect.w <= 0 || rect.h <= 0) {
        SetColor(0xffffffff);
        return;
    }
    Drawn([&] { return PixelRect::Around(x, y, x + w, y + h); });
    const bool filled = w > 2.0f || h > 2.0f;
    if (!filled || !FillFromPicture(color, {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h})) {
        UseDrawColour(color);
        if (filled)
            FillOnRenderer(color, rect);
        else
            SDL_RenderDrawRect(renderer, &rect);
    }
    SetColor(0xffffffff);
}

void SDLGraphicsEngine::FillOnRenderer(uint32_t color, const SDL_Rect& rect) {
    // SDL's software renderer works out the blend of every pixel of a blended fill, opaque or
    // not; an opaque colour blended leaves each pixel that colour, which an unblended fill writes
    // at a fraction of the cost.
    const bool overwrite = softwareRenderer && fillBlendMode == 1 && (color & 0xff000000) == 0xff000000;
    if (overwrite)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &rect);
    if (overwrite)
        SDL_SetRenderDrawBlendMode(renderer, ToSDLBlend(fillBlendMode));
}

void SDLGraphicsEngine::SetFillPicture(Texture* picture, int x, int y) {
    fillPicture = picture;
    fillPixelX = x;
    fillPixelY = y;
}

bool SDLGraphicsEngine::FillFromPicture(uint32_t color, const PixelRect& rect) {
    // Mesa's llvmpipe stores its whole drawing state, tens of kilobytes, with every draw whose
    // state differs from the one before; a fill between two pictures differs twice.
    if (!fillPicture || !fillPicture->sdlTexture || softwareRenderer || fillBlendMode != 1 || rect.Empty())
        return false;
    const SDL_Rect pixel{fillPixelX, fillPixelY, 1, 1};
    const SDL_Rect dest = ToSDLRect(rect);
    Modulate(fillPicture->sdlTexture, color);
    SDL_RenderCopy(renderer, fillPicture->sdlTexture, &pixel, &dest);
    return true;
}

void SDLGraphicsEngine::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2,
                                     float y2, float x3, float y3) {
    Drawn([&] {
        return PixelRect::Around(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
                                 std::max({y1, y2, y3}));
    });
    SDL_Vertex vertices[3] = {
        {{x1, y1}, ToSDLColor(c1), {0, 0}},
        {{x2, y2}, ToSDLColor(c2), {0, 0}},
        {{x3, y3}, ToSDLColor(c3), {0, 0}},
    };
    const int indices[3] = {0, 1, 2};
    SDL_RenderGeometry(renderer, nullptr, vertices, 3, indices, 3);
}

void SDLGraphicsEngine::FillTriangles(const ColouredVertex* vertices, int count) {
    if (!vertices || count < 3)
        return;
    count -= count % 3;
    Drawn([&] {
        PixelRect reach;
        for (int i = 0; i < count; ++i)
            reach = reach.Union(PixelRect::Around(vertices[i].x, vertices[i].y, vertices[i].x, vertices[i].y));
        return reach;
    });
    // One geometry call for all of them, the vertices turned into SDL's form in a buffer kept
    // between calls.
    triangleVertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        triangleVertices[static_cast<size_t>(i)] = {{vertices[i].x, vertices[i].y}, ToSDLColor(vertices[i].colour), {0, 0}};
    SDL_RenderGeometry(renderer, nullptr, triangleVertices.data(), count, nullptr, 0);
}

void SDLGraphicsEngine::FillShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y,
                                       float cell) {
    // SDL's software renderer draws each triangle through a picture of its own; there one picture
    // of the whole grid costs a fraction. Other renderers draw triangles at no such cost.
    // Its triangles are set on whole pixels; the picture matches them only where the grid is.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (!softwareRenderer || scaleX != 1 || scaleY != 1 || !IsWhole(x) || !IsWhole(y) || !IsWhole(cell)) {
        GraphicsEngine::FillShadedGrid(corners, columns, rows, x, y, cell);
        return;
    }
    ShadedGrid grid(corners, columns, rows, x, y, cell);
    if (!grid.Valid())
        return;
    PixelRect area = grid.Reach(ChangingBits(fillBlendMode)).Intersect(DrawableArea());
    if (area.Empty() || BlendGridOntoWindow(grid, area))
        return;
    LockedPicture locked;
    if (!LockPictureFor(gridPicture, SDL_PIXELFORMAT_ARGB8888, area, locked)) {
        GraphicsEngine::FillShadedGrid(corners, columns, rows, x, y, cell);
        return;
    }
    Drawn([&] { return area; });
    // Written straight into the picture: its rows are whole words.
    grid.Draw(area, locked.pixels, locked.pitch / 4);
    CopyLockedPicture(locked, fillBlendMode);
}

void SDLGraphicsEngine::FillLight(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x,
                                  float y, float cell) {
    // Both grids in one pass over the pixels drawn on, the window's or a capture's: they are read
    // and copied back once.
    LightGrids light(shade, tint, columns, rows, x, y, cell);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const PixelRect area = ShadedGrid(shade, columns, rows, x, y, cell)
                               .Reach(ChangingBits(1))
                               .Union(ShadedGrid(tint, columns, rows, x, y, cell).Reach(ChangingBits(2)))
                               .Intersect(DrawableArea());
    if (!softwareRenderer || fillBlendMode != 1 || scaleX != 1 || scaleY != 1 || !light.Blendable(area)) {
        GraphicsEngine::FillLight(shade, tint, columns, rows, x, y, cell);
        return;
    }
    // Read from the window's own pixels into the picture in the same pass as the blend where it
    // can be, else read into the picture first and blended there. A capture's alpha goes as the
    // grids' blending would leave it, since the capture is blended onto the window in turn.
    LockedPicture locked;
    WindowPixels window;
    if (ReadableWindowArea(area, window) && LockPictureFor(blendedPicture, window.format, area, locked)) {
        Drawn([&] { return area; });
        light.BlendOnto(area, window.pixels, window.pitch, locked.pixels, locked.pitch / 4);
    } else if (ReadDrawnArea(area, locked)) {
        light.BlendOnto(area, locked.pixels, locked.pitch / 4,
                        drawingToWindow ? LightGrids::Top::Kept : LightGrids::Top::Blended);
    } else {
        GraphicsEngine::FillLight(shade, tint, columns, rows, x, y, cell);
        return;
    }
    CopyLockedPicture(locked, NoBlending);
}

bool SDLGraphicsEngine::ReadableWindowArea(const PixelRect& area, WindowPixels& window) {
    // The software renderer draws into the window's surface: with its queued drawing done, the
    // pixels are there, as SDL_RenderReadPixels would copy them.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (!softwareRenderer || !drawingToWindow || viewport.x != 0 || viewport.y != 0 || SDL_RenderFlush(renderer) != 0)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(RenderWindow());
    if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || surface->pitch % 4 != 0 ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888) ||
        area.left < 0 || area.top < 0 || area.right > surface->w || area.bottom > surface->h)
        return false;
    window.pitch = surface->pitch / 4;
    window.pixels = static_cast<const uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.top) * window.pitch +
                    area.left;
    window.format = surface->format->format;
    return true;
}

uint32_t SDLGraphicsEngine::DrawnFormat() {
    if (drawingToWindow) {
        SDL_Surface* surface = SDL_GetWindowSurface(RenderWindow());
        return surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (!target || SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_PIXELFORMAT_UNKNOWN;
    return format;
}

bool SDLGraphicsEngine::ReadDrawnArea(const PixelRect& area, LockedPicture& locked) {
    // Blended here, the pixels are read once and the result copied back: SDL's own blending of a
    // picture costs several times that.
    const uint32_t format = DrawnFormat();
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) || viewport.x != 0 ||
        viewport.y != 0 || !LockPictureFor(blendedPicture, format, area, locked))
        return false;
    SDL_Rect dest = ToSDLRect(area);
    if (SDL_RenderReadPixels(renderer, &dest, format, locked.pixels, locked.pitch) != 0) {
        SDL_UnlockTexture(locked.texture);
        return false;
    }
    Drawn([&] { return area; });
    return true;
}

bool SDLGraphicsEngine::BlendGridOntoWindow(ShadedGrid& grid, const PixelRect& area) {
    LockedPicture locked;
    // BlendRow keeps the top byte, which only the window does not use.
    if (!drawingToWindow || !BlendRowHandles(fillBlendMode) || !ReadDrawnArea(area, locked))
        return false;
    grid.BlendOnto(area, locked.pixels, locked.pitch / 4, fillBlendMode);
    CopyLockedPicture(locked, NoBlending);
    return true;
}

bool SDLGraphicsEngine::LockPictureFor(KeptPicture& picture, uint32_t format, const PixelRect& area,
                                       LockedPicture& locked) {
    int w = area.right - area.left;
    int h = area.bottom - area.top;
    SDL_Rect corner{0, 0, w, h};
    void* pixels = nullptr;
    if (!PictureFor(picture, format, w, h) || SDL_LockTexture(picture.texture, &corner, &pixels, &locked.pitch) != 0)
        return false;
    locked.texture = picture.texture;
    locked.corner = {0, 0, w, h};
    locked.area = area;
    locked.pixels = static_cast<uint32_t*>(pixels);
    return true;
}

void SDLGraphicsEngine::CopyLockedPicture(const LockedPicture& locked, int blendMode) {
    SDL_UnlockTexture(locked.texture);
    SDL_SetTextureBlendMode(locked.texture, ToSDLBlend(blendMode));
    SDL_Rect source = ToSDLRect(locked.corner);
    SDL_Rect dest = ToSDLRect(locked.area);
    SDL_RenderCopy(renderer, locked.texture, &source, &dest);
}

PixelRect SDLGraphicsEngine::DrawableArea() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    PixelRect area{0, 0, viewport.w, viewport.h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        area = area.Intersect({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    }
    return area;
}

bool SDLGraphicsEngine::PictureFor(KeptPicture& picture, uint32_t format, int w, int h) {
    if (picture.texture && w <= picture.w && h <= picture.h && format == picture.format)
        return true;
    if (picture.texture)
        SDL_DestroyTexture(picture.texture);
    picture.w = std::max(w, picture.w);
    picture.h = std::max(h, picture.h);
    picture.format = format;
    picture.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, picture.w, picture.h);
    if (!picture.texture) {
        LogFailure("Couldn't create the shading picture", SDL_GetError());
        picture.w = picture.h = 0;
    }
    return picture.texture != nullptr;
}

void SDLGraphicsEngine::DrawTexture(Texture* texture, float x, float y, float w, float h, float, float,
                                    float srcX1, float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    if (!texture || !texture->sdlTexture || ShowsNothing(*texture))
        return;
    Drawn([&] { return rotate ? PixelRect::Everything() : PixelRect::Around(x, y, x + w, y + h); });
    // The source counts stored rows from the bottom; the upload turned the rows upright.
    int srcTop = texture->height - static_cast<int>(srcY2);
    SDL_Rect source{static_cast<int>(srcX1), srcTop, static_cast<int>(srcX2) - static_cast<int>(srcX1),
                    static_cast<int>(srcY2) - static_cast<int>(srcY1)};
    SDL_Rect dest = CutRect(x, y, w, h);
    Modulate(texture->sdlTexture, currentColor);
    if (rotate)
        SDL_RenderCopyEx(renderer, texture->sdlTexture, &source, &dest, angle, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(renderer, texture->sdlTexture, &source, &dest);
}

void SDLGraphicsEngine::DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW,
                                           float texH, float srcX, float srcY, float srcW, float srcH,
                                           uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4) {
    if (!texture || !texture->sdlTexture || texW == 0 || texH == 0 || ShowsNothing(*texture))
        return;
    Drawn([&] { return PixelRect::Around(x, y, x + w, y + h); });
    const GlyphQuad quad{x, y, w, h, texW, texH, srcX, srcY, srcW, srcH};
    if (c1 == c2 && c1 == c3 && c1 == c4 && IsPlainCopy(*texture, quad)) {
        Modulate(texture->sdlTexture, c1);
        RenderPlainCopy(renderer, texture->sdlTexture, quad);
        return;
    }
    Modulate(texture->sdlTexture, 0xffffffff, AnyTranslucent({c1, c2, c3, c4}));
    RenderQuad(renderer, texture->sdlTexture, quad, c1, c2, c3, c4);
}

void SDLGraphicsEngine::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    if (!quads || count <= 0 || !texture || !texture->sdlTexture || ShowsNothing(*texture))
        return;
    Drawn([&] {
        PixelRect reach;
        for (int i = 0; i < count; ++i)
            reach = reach.Union(
                PixelRect::Around(quads[i].x, quads[i].y, quads[i].x + quads[i].w, quads[i].y + quads[i].h));
        return reach;
    });
    // Every quad takes the current colour, so the texture is set up once for the whole batch.
    if (!softwareRenderer && count > 1) {
        // A renderer on the graphics card draws each copy with a call of its own, and Mesa's
        // llvmpipe pays for every call: the batch goes as one call of all its triangles, which
        // give the pixels its copies give.
        Modulate(texture->sdlTexture, 0xffffffff, AnyTranslucent({currentColor}));
        DrawQuadsAtOnce(texture->sdlTexture, quads, count);
        return;
    }
    const bool copies = std::all_of(quads, quads + count, [&](const GlyphQuad& q) { return IsPlainCopy(*texture, q); });
    if (copies)
        Modulate(texture->sdlTexture, currentColor);
    else
        Modulate(texture->sdlTexture, 0xffffffff, AnyTranslucent({currentColor}));
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = quads[i];
        if (q.texW == 0 || q.texH == 0)
            continue;
        if (copies)
            RenderPlainCopy(renderer, texture->sdlTexture, q);
        else
            RenderQuad(renderer, texture->sdlTexture, q, currentColor, currentColor, currentColor, currentColor);
    }
}

void SDLGraphicsEngine::DrawQuadsAtOnce(SDL_Texture* texture, const GlyphQuad* quads, int count) {
    const SDL_Color colour = ToSDLColor(currentColor);
    batchVertices.clear();
    batchIndices.clear();
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = quads[i];
        if (q.texW == 0 || q.texH == 0)
            continue;
        const float left = q.srcX / q.texW;
        const float right = (q.srcX + q.srcW) / q.texW;
        const float top = q.srcY / q.texH;
        const float bottom = (q.srcY + q.srcH) / q.texH;
        const int first = static_cast<int>(batchVertices.size());
        batchVertices.push_back({{q.x, q.y}, colour, {left, top}});
        batchVertices.push_back({{q.x + q.w, q.y}, colour, {right, top}});
        batchVertices.push_back({{q.x, q.y + q.h}, colour, {left, bottom}});
        batchVertices.push_back({{q.x + q.w, q.y + q.h}, colour, {right, bottom}});
        for (int corner : {0, 1, 2, 3, 2, 1})
            batchIndices.push_back(first + corner);
    }
    if (!batchVertices.empty())
        SDL_RenderGeometry(renderer, texture, batchVertices.data(), static_cast<int>(batchVertices.size()),
                           batchIndices.data(), static_cast<int>(batchIndices.size()));
}

void SDLGraphicsEngine::SetClip(float x1, float y1, float x2, float y2) {
    int left = static_cast<int>(x1);
    int top = static_cast<int>(y1);
    // Corners the wrong way round make an empty rectangle, which clips everything; SDL would
    // read a negative size as no clipping at all.
    SDL_Rect rect{left, top, std::max(0, static_cast<int>(x2) - left), std::max(0, static_cast<int>(y2) - top)};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SDLGraphicsEngine::ResetClip() { SDL_RenderSetClipRect(renderer, nullptr); }

void SDLGraphicsEngine::BeginCapture() {
    drawingToWindow = captureTarget == nullptr;
    capturing = captureTarget != nullptr;
    SDL_SetRenderTarget(renderer, captureTarget);
    UseDrawColour(0);
    if (!capturing) {
        Drawn();
        SDL_RenderClear(renderer);
    } else if (!captureDrawn.Empty()) {
        // The rest is transparent black already. The target has no clip here.
        const SDL_Rect drawn = ToSDLRect(captureDrawn);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &drawn);
        SDL_SetRenderDrawBlendMode(renderer, ToSDLBlend(fillBlendMode));
        captureDrawn = {};
    }
}

void SDLGraphicsEngine::EndCapture() {
    drawingToWindow = true;
    capturing = false;
    SDL_SetRenderTarget(renderer, nullptr);
}

void SDLGraphicsEngine::DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW,
                                    float srcH) {
    if (!captureTarget)
        return;
    Drawn();
    SDL_Rect source = CutRect(srcX, srcY, srcW, srcH);
    SDL_Rect dest = CutRect(x, y, w, h);
    Modulate(captureTarget, 0x00ffffff | (currentColor & 0xff000000));
    SDL_RenderCopy(renderer, captureTarget, &source, &dest);
}

void SDLGraphicsEngine::SetBlendMode(int mode) {
    fillBlendMode = mode;
    SDL_SetRenderDrawBlendMode(renderer, ToSDLBlend(mode));
}

void SDLGraphicsEngine::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
    screenshotRect = {x, y, w, h};
    screenshotCallback = std::move(callback);
}

bool SDLGraphicsEngine::CreateRenderTarget(Texture* texture, int w, int h, bool translucent) {
    if (!texture || !renderer || w <= 0 || h <= 0)
        return false;
    SDL_RendererInfo info{};
    float scaleX = 1, scaleY = 1;
    SDL_GetRendererInfo(renderer, &info);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // Targets are drawn unscaled: with a scaled output they would not match the window.
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE) || scaleX != 1 || scaleY != 1)
        return false;
    // The software renderer draws into the window's surface; a picture of that format blends alike.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (!translucent && (info.flags & SDL_RENDERER_SOFTWARE))
        if (SDL_Surface* surface = SDL_GetWindowSurface(RenderWindow()))
            format = surface->format->format;
    SDL_Texture* created = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!created) {
        LogFailure("Couldn't create a " + std::to_string(w) + "x" + std::to_string(h) + " render target",
                   SDL_GetError());
        return false;
    }
    if (!translucent)
        SDL_SetTextureUserData(created, &OpaqueMark);
    ChooseBlending(created, false);
    texture->sdlTexture = created;
    texture->width = static_cast<uint16_t>(w);
    texture->height = static_cast<uint16_t>(h);
    texture->revision = Texture::NextRevision();
    return true;
}

void SDLGraphicsEngine::SetRenderTarget(Texture* texture) {
    SDL_Texture* target = texture ? texture->sdlTexture : nullptr;
    drawingToWindow = target == nullptr;
    capturing = false;
    SDL_SetRenderTarget(renderer, target);
}

bool SDLGraphicsEngine::ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) {
    SDL_Rect rect{x, y, w, h};
    return pixels && SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4) == 0;
}

void SDLGraphicsEngine::UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) {
    if (!texture || !texture->sdlTexture || !pixels)
        return;
    SDL_Rect rect{x, y, w, h};
    // The new pixels may show.
    if (ShowsNothing(*texture))
        SDL_SetTextureUserData(texture->sdlTexture, nullptr);
    SDL_UpdateTexture(texture->sdlTexture, &rect, pixels, w * 4);
    texture->revision = Texture::NextRevision();
}
