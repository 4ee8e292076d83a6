// The OpenGL engine. Index:
//   set-up: Create, Init, DrawInto, the destructor
//   state: colour, blending, clip, render targets and the capture
//   drawing: Clear, fills, triangles, textures, the batch
//   reading: screenshots, ReadPixels, ReadTargetPixels
#include "engine/OpenGLEngine.h"

#include "engine/Image.h"
#include "engine/NativeWindow.h"
#include "engine/Texture.h"
#include "platform/Log.h"

#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t White = 0xffffffff;

// One byte of a colour as 0 to 1: shift 0 takes red, 8 green, 16 blue and 24 alpha, so a byte of
// 128 gives about 0.502.
float Channel(uint32_t color, int shift) { return static_cast<float>((color >> shift) & 0xff) / 255.0f; }

// Cuts toward zero, not down: 2.9 becomes 2 and -0.5 becomes 0. The value must fit an int.
float Cut(float value) { return static_cast<float>(static_cast<int>(value)); }

// Reverses the order of h rows of w words in place.
void FlipRows(uint32_t* pixels, int w, int h) {
    // The two indices meet in the middle, so with 5 rows 0 and 4 swap, then 1 and 3, and row 2
    // stays. No rows, or one, means no swap.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + static_cast<size_t>(top) * w, pixels + static_cast<size_t>(top + 1) * w,
                         pixels + static_cast<size_t>(bottom) * w);
}

} // namespace

OpenGLEngine::OpenGLEngine(NativeWindow* nativeWindow) : nativeWindow(nativeWindow) {}

OpenGLEngine::~OpenGLEngine() {
    if (!context)
        return;
    // OpenGL calls act on the current context, so this one is made current and the capture
    // released before the context goes.
    SDL_GL_MakeCurrent(RenderWindow(), context);
    capture.reset();
    SDL_GL_DeleteContext(context);
}

SDL_Window* OpenGLEngine::RenderWindow() const { return nativeWindow ? nativeWindow->GetSDLWindow() : nullptr; }

// The order matters: the context first, then the calls looked up in it, then the state Init sets
// with them, then the capture. A context made before a later step fails stays in the field, and
// the destructor deletes it.
bool OpenGLEngine::Create() {
    SDL_Window* window = RenderWindow();
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        SDL_SetError("the window was not made for OpenGL");
        return false;
    }
    // The matrix stack, glBegin and the clip planes used here are absent from a core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    context = SDL_GL_CreateContext(window);
    if (!context)
        return false;
    // Frames are paced by the main loop, as with the other engines.
    SDL_GL_SetSwapInterval(0);
    const char* missing = nullptr;
    if (!gl.Load(missing)) {
        SDL_SetError("OpenGL lacks %s", missing);
        return false;
    }
    if (!Init())
        return false;
    capture.reset(new Texture);
    // Translucent, so that places nothing was drawn on let what lies below show through when the
    // capture is drawn.
    if (!CreateRenderTarget(capture.get(), CaptureSize, CaptureSize, true)) {
        capture.reset();
        SDL_SetError("OpenGL cannot draw into textures");
        return false;
    }
    // CreateRenderTarget leaves the new texture bound, so these two calls replace the capture's
    // nearest filter with a linear one.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

bool OpenGLEngine::Init() {
    if (!context)
        return false;
    // A new size gives the window new pixels.
    ++windowContent;
    // For framebuffer 0 the sizes passed are ignored: DrawInto asks SDL for the window's.
    DrawInto(0, 0, 0);
    drawingToWindow = true;
    gl.ClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
    gl.ClearDepth(1);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_DITHER);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.Enable(GL_TEXTURE_2D);
    // No mode equals -1, so the next ApplyBlend sends its state to OpenGL instead of taking it as
    // already set.
    appliedBlend = -1;
    BlendTextures();
    ApplyColor(currentColor);
    return true;
}

bool OpenGLEngine::BeginScene() { return context && SDL_GL_MakeCurrent(RenderWindow(), context) == 0; }

void OpenGLEngine::DrawInto(uint32_t framebuffer, int w, int h) {
    currentFramebuffer = framebuffer;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    int viewportW = w, viewportH = h;
    if (framebuffer == 0) {
        // The window's size as it is now, in window units; the viewport covers the drawable,
        // which may have more pixels.
        SDL_GetWindowSize(RenderWindow(), &w, &h);
        // On a high-density display a window of 800 by 600 units may have 1600 by 1200 pixels:
        // coordinates run to 800 and the viewport to 1600.
        SDL_GL_GetDrawableSize(RenderWindow(), &viewportW, &viewportH);
    }
    targetWidth = w;
    targetHeight = h;
    gl.Viewport(0, 0, viewportW, viewportH);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // Bottom is h and top is 0, so y grows downward. In a texture the picture's top thus lands in
    // the highest rows, which keeps the stored rows bottom-up.
    gl.Ortho(0, w, h, 0, -1, 1);
    // The model-view matrix stays selected and at identity: SetClip's planes and the rotations in
    // FillRect and DrawTexture count on it.
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
}

// Sets OpenGL's colour alone and leaves currentColor, so a drawing method can use colours of its
// own and then put the current one back. Red is the lowest byte: 0x80ff0000 is blue at half alpha.
void OpenGLEngine::ApplyColor(uint32_t color) {
    gl.Color4ub(static_cast<GLubyte>(color), static_cast<GLubyte>(color >> 8), static_cast<GLubyte>(color >> 16),
                static_cast<GLubyte>(color >> 24));
}

void OpenGLEngine::SetColor(uint32_t color) {
    currentColor = color;
    ApplyColor(color);
}

// The same sums as SDL's blend modes, alpha included, so that translucent render targets hold
// what they hold under the SDL engine.
void OpenGLEngine::ApplyBlend(int mode) {
    if (mode < 0 || mode > 3)
        mode = 0;
    // Skips calls that would change nothing. This holds only while blending is changed nowhere
    // else, or appliedBlend is reset to -1 as Init does.
    if (mode == appliedBlend)
        return;
    appliedBlend = mode;
    if (mode == 0) {
        gl.Disable(GL_BLEND);
        return;
    }
    gl.Enable(GL_BLEND);
    // Mode 1 mixes by source alpha and builds up the target's alpha: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75. Mode 2 adds the source times its alpha; mode 3 multiplies source and target,
    // then adds the target times one minus the source alpha. Both leave the target's alpha as it
    // was.
    if (mode == 1)
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else if (mode == 2)
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl.BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void OpenGLEngine::BlendFills() { ApplyBlend(blendMode); }

void OpenGLEngine::BlendTextures() { ApplyBlend(1); }

// Only remembered here. BlendFills applies it at each fill, because texture drawing in between
// switches to mode 1.
void OpenGLEngine::SetBlendMode(int mode) { blendMode = mode; }

// With no texture bound (an incomplete texture) fixed-function drawing takes the colours alone.
void OpenGLEngine::Untextured() { gl.BindTexture(GL_TEXTURE_2D, 0); }

// Drawing into a render target or the capture leaves the count alone, since the window's pixels
// stay the same.
void OpenGLEngine::Drawn() {
    if (drawingToWindow)
        ++windowContent;
}

void OpenGLEngine::SetClip(float x1, float y1, float x2, float y2) {
    // Corners cut to whole pixels, as the SDL engine cuts them; the wrong way round they clip all.
    const GLdouble planes[4][4] = {{1, 0, 0, -Cut(x1)}, {0, 1, 0, -Cut(y1)}, {-1, 0, 0, Cut(x2)}, {0, -1, 0, Cut(y2)}};
    // A plane (a, b, c, d) keeps points where ax + by + cz + d is at least 0. With x1 = 10.7 the
    // first is x - 10 >= 0, and with x2 = 20 the third is 20 - x >= 0. OpenGL fixes each plane
    // through the model-view matrix of this moment, so that must be the identity; a rotation
    // pushed later turns the shape, not the clip.
    for (int i = 0; i < 4; ++i) {
        gl.ClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
        gl.Enable(GL_CLIP_PLANE0 + i);
    }
    clipped = true;
    clip = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
}

// The old rectangle stays in clip, but ReachableArea ignores it while clipped is false.
void OpenGLEngine::ResetClip() {
    for (int i = 0; i < 4; ++i)
        gl.Disable(GL_CLIP_PLANE0 + i);
    clipped = false;
}

// The part of the current target that the clip leaves: with a target of 800 by 600 and a clip from
// x 700 to 900, x runs from 700 to 800.
PixelRect OpenGLEngine::ReachableArea() {
    // The planes stay where they were set whatever drawing goes into.
    const PixelRect target{0, 0, targetWidth, targetHeight};
    return clipped ? target.Intersect(clip) : target;
}

bool OpenGLEngine::CreateRenderTarget(Texture* texture, int w, int h, bool translucent) {
    // Texture keeps its size in 16 bits, hence the limit of 0xffff a side.
    if (!texture || !context || w <= 0 || h <= 0 || w > 0xffff || h > 0xffff)
        return false;
    GLuint name = 0, framebuffer = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An opaque picture has no alpha to read: drawn, it covers what lies below, as a copy does.
    gl.TexImage2D(GL_TEXTURE_2D, 0, translucent ? GL_RGBA8 : GL_RGB8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Given no pixels, glTexImage2D leaves the contents undefined, so the new target is cleared to
    // transparent black.
    if (complete) {
        gl.ClearColor(0, 0, 0, 0);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    // Drawing goes on into the target it had before, so a target can be made in the middle of a
    // scene.
    gl.BindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer);
    if (!complete) {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &name);
        LogFailure("Couldn't create a " + std::to_string(w) + "x" + std::to_string(h) + " render target");
        return false;
    }
    // The texture is filled in only once the framebuffer is complete; a failed call leaves it as
    // it was.
    texture->glName = name;
    texture->glFramebuffer = framebuffer;
    texture->width = static_cast<uint16_t>(w);
    texture->height = static_cast<uint16_t>(h);
    texture->revision = Texture::NextRevision();
    return true;
}

void OpenGLEngine::SetRenderTarget(Texture* texture) {
    // A null texture, or one without a framebuffer, means the window.
    drawingToWindow = !texture || texture->glFramebuffer == 0;
    if (drawingToWindow)
        DrawInto(0, 0, 0);
    else
        DrawInto(texture->glFramebuffer, texture->width, texture->height);
}

void OpenGLEngine::BeginCapture() {
    if (!capture)
        return;
    SetRenderTarget(capture.get());
    // Starts each capture empty, so nothing of the one before shows.
    gl.ClearColor(0, 0, 0, 0);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

// Goes back to the window, not to a render target that was set before BeginCapture.
void OpenGLEngine::EndCapture() { SetRenderTarget(nullptr); }

void OpenGLEngine::DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW,
                               float srcH) {
    if (!capture)
        return;
    // Faded by the current alpha, not tinted.
    ApplyColor(0x00ffffff | (currentColor & 0xff000000));
    // Turns a source counted from the top into DrawTexture's corners counted from the bottom. If
    // size were 1024, srcY 0 and srcH 600 would give rows 424 to 1024.
    const float size = CaptureSize;
    const uint32_t kept = currentColor;
    currentColor = White;
    // Stored rows count from the bottom.
    DrawTexture(capture.get(), x, y, w, h, size, size, srcX, size - srcY - srcH, srcX + srcW, size - srcY, 0, false);
    currentColor = kept;
    ApplyColor(kept);
}

void OpenGLEngine::CreateTexture(Texture* texture, const Image* image, bool nearest) {
    if (!texture || !image || !image->pixels || image->width == 0 || image->height == 0 || !context)
        return;
    // A texture that already has a name keeps it and gets new pixels. Its width and height are not
    // set here, though DrawTexture and UpdateTexture read them.
    if (texture->glName == 0)
        gl.GenTextures(1, &texture->glName);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    gl.BindTexture(GL_TEXTURE_2D, texture->glName);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Stored rows bottom-up become texture rows from t = 0 up: the picture's bottom is t = 0.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                  image->pixels);
    texture->revision = Texture::NextRevision();
}

void OpenGLEngine::UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) {
    if (!texture || texture->glName == 0 || !pixels || w <= 0 || h <= 0)
        return;
    // The caller's rows come top first and closely packed, while the texture stores the bottom
    // first. The flip is done on a copy, as the input is const.
    std::vector<uint32_t> bottomUp(pixels, pixels + static_cast<size_t>(w) * h);
    FlipRows(bottomUp.data(), w, h);
    gl.BindTexture(GL_TEXTURE_2D, texture->glName);
    // y counts from the top, the texture's rows from the bottom: at height 256, y 10 and h 20
    // start at row 226.
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, texture->height - y - h, w, h, GL_BGRA, GL_UNSIGNED_BYTE,
                     bottomUp.data());
    texture->revision = Texture::NextRevision();
}

// glClear does not heed clip planes, so the whole target takes the colour even while a clip is
// set.
void OpenGLEngine::Clear(uint32_t color) {
    Drawn();
    gl.ClearColor(Channel(color, 0), Channel(color, 8), Channel(color, 16), Channel(color, 24));
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void OpenGLEngine::Present() {
    if (screenshotCallback) {
        // Moved out before it is called, so the callback can request another screenshot without
        // that request being wiped.
        ScreenshotCallback callback = std::move(screenshotCallback);
        screenshotCallback = nullptr;
        // Read before the swap, after which the back buffer's contents are undefined. The pixels
        // come from the target bound now. If the size asked for is empty, ReadPixels returns null
        // and the callback is not called.
        if (auto pixels = ReadPixels(screenshotX, screenshotY, screenshotW, screenshotH))
            callback(pixels);
    }
    SDL_GL_SwapWindow(RenderWindow());
    ++windowContent;
}

void OpenGLEngine::FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) {
    // Whole pixels, as the SDL engine fills them; a rectangle of no size fills nothing there too.
    x = Cut(x), y = Cut(y), w = Cut(w), h = Cut(h);
    // Checked after the cut, so a width of 0.9 counts as 0. The colour still goes back to white,
    // as after a real fill.
    if (w <= 0 || h <= 0) {
        SetColor(White);
        return;
    }
    Drawn();
    Untextured();
    BlendFills();
    ApplyColor(color);
    // The last transform acts first: the corners turn about the origin, which is the rectangle's
    // top-left, and then move to x, y. With y downward a positive angle turns clockwise.
    if (rotate) {
        gl.PushMatrix();
        gl.Translatef(x, y, 0);
        gl.Rotatef(angle, 0, 0, 1);
        x = 0, y = 0;
    }
    gl.Begin(GL_QUADS);
    gl.Vertex2f(x, y);
    gl.Vertex2f(x + w, y);
    gl.Vertex2f(x + w, y + h);
    gl.Vertex2f(x, y + h);
    gl.End();
    if (rotate)
        gl.PopMatrix();
    // A fill leaves white as the current colour, whereas FillTriangles puts back the one that was
    // set.
    SetColor(White);
}

void OpenGLEngine::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2,
                                float x3, float y3) {
    const ColouredVertex corners[3] = {{x1, y1, c1}, {x2, y2, c2}, {x3, y3, c3}};
    FillTriangles(corners, 3);
}

void OpenGLEngine::FillTriangles(const ColouredVertex* vertices, int count) {
    if (!vertices || count < 3)
        return;
    Drawn();
    Untextured();
    BlendFills();
    // Vertices that make no full triangle are dropped: 8 become 6.
    count -= count % 3;
    gl.Begin(GL_TRIANGLES);
    for (int i = 0; i < count; ++i) {
        ApplyColor(vertices[i].colour);
        gl.Vertex2f(vertices[i].x, vertices[i].y);
    }
    gl.End();
    // The last vertex's colour would otherwise tint the next texture.
    ApplyColor(currentColor);
}

// Tinted by OpenGL's current colour. The two unnamed sizes are ignored: the source corners are
// divided by the texture's own width and height.
void OpenGLEngine::DrawTexture(Texture* texture, float x, float y, float w, float h, float, float, float srcX1,
                               float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    if (!texture || texture->glName == 0)
        return;
    Drawn();
    BlendTextures();
    gl.BindTexture(GL_TEXTURE_2D, texture->glName);
    // The source corners count stored rows from the bottom, which is where t counts from.
    const float width = texture->width, height = texture->height;
    const float u0 = Cut(srcX1) / width, u1 = Cut(srcX2) / width;
    // srcY1 is the lower edge: at height 100, srcY1 0 and srcY2 25 give t from 0 to 0.25, the
    // picture's bottom quarter.
    const float bottom = Cut(srcY1) / height, top = Cut(srcY2) / height;
    x = Cut(x), y = Cut(y), w = Cut(w), h = Cut(h);
    if (rotate) {
        gl.PushMatrix();
        // Turns about the centre, unlike FillRect, so the corners are then laid out half a size to
        // each side of the origin.
        gl.Translatef(x + w / 2, y + h / 2, 0);
        gl.Rotatef(angle, 0, 0, 1);
        x = -w / 2, y = -h / 2;
    }
    gl.Begin(GL_QUADS);
    gl.TexCoord2f(u0, bottom);
    gl.Vertex2f(x, y + h);
    gl.TexCoord2f(u0, top);
    gl.Vertex2f(x, y);
    gl.TexCoord2f(u1, top);
    gl.Vertex2f(x + w, y);
    gl.TexCoord2f(u1, bottom);
    gl.Vertex2f(x + w, y + h);
    gl.End();
    if (rotate)
        gl.PopMatrix();
}

void OpenGLEngine::DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                                      float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2,
                                      uint32_t c3, uint32_t c4) {
    if (!texture || texture->glName == 0 || texW == 0 || texH == 0)
        return;
    Drawn();
    BlendTextures();
    gl.BindTexture(GL_TEXTURE_2D, texture->glName);
    const float u0 = srcX / texW, u1 = (srcX + srcW) / texW;
    // Here the source counts from the top, so t is taken from 1: with texH 100, srcY 10 and srcH
    // 20 the top is 0.9 and the bottom 0.7. Positions are not cut to whole pixels, unlike in
    // DrawTexture.
    const float top = 1 - srcY / texH, bottom = 1 - (srcY + srcH) / texH;
    // Bottom-left first: the quad then splits along the diagonal the SDL engine splits along.
    gl.Begin(GL_QUADS);
    // c1 is the top-left corner, c2 top-right, c3 bottom-left and c4 bottom-right. They stand in
    // for the current colour, which comes back after the quad.
    ApplyColor(c3);
    gl.TexCoord2f(u0, bottom);
    gl.Vertex2f(x, y + h);
    ApplyColor(c1);
    gl.TexCoord2f(u0, top);
    gl.Vertex2f(x, y);
    ApplyColor(c2);
    gl.TexCoord2f(u1, top);
    gl.Vertex2f(x + w, y);
    ApplyColor(c4);
    gl.TexCoord2f(u1, bottom);
    gl.Vertex2f(x + w, y + h);
    gl.End();
    ApplyColor(currentColor);
}

void OpenGLEngine::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    if (!quads || count <= 0 || !texture || texture->glName == 0)
        return;
    Drawn();
    BlendTextures();
    gl.BindTexture(GL_TEXTURE_2D, texture->glName);
    // One glBegin serves the whole batch, so all quads share the texture and the current colour.
    gl.Begin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = quads[i];
        // Skipped before any vertex is sent: this avoids dividing by zero and keeps the vertices
        // in fours.
        if (q.texW == 0 || q.texH == 0)
            continue;
        const float u0 = q.srcX / q.texW, u1 = (q.srcX + q.srcW) / q.texW;
        const float top = 1 - q.srcY / q.texH, bottom = 1 - (q.srcY + q.srcH) / q.texH;
        gl.TexCoord2f(u0, bottom);
        gl.Vertex2f(q.x, q.y + q.h);
        gl.TexCoord2f(u0, top);
        gl.Vertex2f(q.x, q.y);
        gl.TexCoord2f(u1, top);
        gl.Vertex2f(q.x + q.w, q.y);
        gl.TexCoord2f(u1, bottom);
        gl.Vertex2f(q.x + q.w, q.y + q.h);
    }
    gl.End();
}

// One request is held at a time: a second before the next Present replaces the first.
void OpenGLEngine::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
    screenshotX = x, screenshotY = y, screenshotW = w, screenshotH = h;
    screenshotCallback = std::move(callback);
}

std::unique_ptr<uint8_t[]> OpenGLEngine::ReadPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || !context)
        return nullptr;
    // Zeroed, so that parts outside the frame read black. OpenGL hands rows bottom-up already.
    auto pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(w) * h * 3);
    // Rows of three-byte pixels need not end on a multiple of 4. At width 5 a row has 15 bytes;
    // the default alignment of 4 would pad it to 16 and overrun the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, targetHeight - y - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.get());
    return pixels;
}

bool OpenGLEngine::ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) {
    if (!pixels || w <= 0 || h <= 0 || !context)
        return false;
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // Blue comes first in memory, so on a little-endian machine a word reads 0xAARRGGBB, with red
    // and blue the other way round from the colours SetColor takes.
    gl.ReadPixels(x, targetHeight - y - h, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    // Hands the rows over top first, unlike ReadPixels, which leaves them bottom-up.
    FlipRows(pixels, w, h);
    return true;
}
