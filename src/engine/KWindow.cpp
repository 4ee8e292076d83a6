/*
 * Ties together one window's native window, graphics engine, drawing calls, sprites, fonts, cached
 * pictures and input queue. The constructor builds the parts that need no screen; the native
 * window is created next, and the engine is then built on top of it. Whatever replaces the engine
 * first empties the caches and gives back the sprite textures, as these belong to the old engine.
 * ProcessEvents pumps the native window and then runs the calls queued with RunLater, while input
 * waits in a queue until PopEvent takes it.
 */
#include "engine/KWindow.h"

#include "engine/Cursor.h"
#include "engine/FontRegistry.h"
#include "engine/DirectXEngine.h"
#include "engine/FrameCache.h"
#include "engine/GraphicsEngine.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/NativeWindow.h"
#include "engine/OpenGLEngine.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SDLWindowBackend.h"
#include "engine/SpriteStore.h"
#include "engine/SystemCursor.h"
#include "engine/TextEncoding.h"
#include "engine/TextPictures.h"
#include "platform/SystemClock.h"

#include <SDL.h>

#include <cmath>

namespace {

const char* const DefaultCaption = "Main window";

} // namespace

KWindow::KWindow() : baseTitle(DefaultCaption), caption(DefaultCaption) {
    backend = std::make_unique<SDLWindowBackend>();
    backend->Init();
    graphics = std::make_unique<KGraphics>();
    graphics->SetWindow(this);
    spriteStore = std::make_unique<SpriteStore>();
    spriteStore->SetWindow(this);
    frameCache = std::make_unique<FrameCache>(*this);
    textPictures = std::make_unique<TextPictures>();
}

KWindow::~KWindow() {
    inputSink.reset();
    // Every texture is given back while the engine that made it still exists: the sprites, then
    // the fonts (destroying an engine frees its textures behind their owners' backs).
    spriteStore.reset();
    ReleaseProgramFonts(*this);
    defaultFont.reset();
    frameCache.reset();
    textPictures.reset();
    engine.reset();
    graphics.reset();
    nativeWindow.reset();
    backend.reset();
}

bool KWindow::SetInitialSize(int w, int h) {
    width = w;
    height = h;
    return true;
}

bool KWindow::LargestWindowSize(int& w, int& h) const {
    return backend && backend->LargestWindowSize(w, h);
}

bool KWindow::SetTitle(std::string text, bool remember) {
    // A title that is not remembered is shown only until something rebuilds the caption from
    // baseTitle, as UpdateFPS does. Without a native window only the remembered title has an
    // effect, when the window is created.
    if (remember)
        baseTitle = text;
    if (nativeWindow) {
        caption = std::move(text);
        nativeWindow->SetTitle(caption);
    }
    return true;
}

bool KWindow::CreateNativeWindow(bool maximized, bool forOpenGL) {
    if (!backend)
        return false;
    auto created = backend->CreateWindow(*this, width, height, baseTitle, maximized, forOpenGL);
    // The old window is destroyed only here, after the attempt to make the new one. If that
    // attempt failed, the member becomes null and the old window is gone too.
    nativeWindow = std::move(created);
    if (!nativeWindow)
        return false;
    caption = baseTitle;
    nativeWindow->SetTitle(caption);
    nativeWindow->SetMinimumSize(640, 480);
    return true;
}

bool KWindow::SetMinimumSize(int w, int h) {
    if (!nativeWindow)
        return false;
    nativeWindow->SetMinimumSize(w, h);
    return true;
}

bool KWindow::CreateGraphicsEngine(int type) {
    engineType = type;
    if (engine) {
        // Everything that holds textures of the old engine lets go of them before the engine is
        // destroyed. An unknown type therefore returns false with no engine left.
        frameCache->Reset();
        textPictures->Clear();
        spriteStore->ReleaseTextures();
        engine.reset();
    }
    switch (type) {
    case OpenGLEngineType:
        engine = std::make_unique<OpenGLEngine>(nativeWindow.get());
        break;
    case Direct3D9EngineType:
        engine = std::make_unique<DirectXEngine>(nativeWindow.get());
        break;
    case SDLEngineType:
        engine = std::make_unique<SDLGraphicsEngine>(nativeWindow.get(), renderDriver);
        break;
    default:
        return false;
    }
    // The engine is given its window before Create runs. If Create fails, the engine object stays
    // in place and only the result tells the caller.
    engine->SetWindow(this);
    return engine->Create();
}

// Takes ownership of an engine made elsewhere; null leaves the window without one. Create is not
// called here and engineType keeps its value.
void KWindow::SetGraphicsEngine(std::unique_ptr<GraphicsEngine> newEngine) {
    frameCache->Reset();
    textPictures->Clear();
    if (engine)
        spriteStore->ReleaseTextures();
    engine = std::move(newEngine);
    if (engine)
        engine->SetWindow(this);
}

void KWindow::SetSize(int w, int h) {
    width = w;
    height = h;
    // The cached frame was made for the old size, so it is dropped before the engine is set up
    // again. The native window itself is not resized here.
    frameCache->Reset();
    if (engine)
        engine->Init();
}

void KWindow::ProcessEvents() {
    // Without a native window the deferred calls are not run; they stay queued for a later pass.
    if (!backend || !nativeWindow)
        return;
    nativeWindow->PumpEvents(*this);
    // The whole list is taken before it is walked: a call may queue more, which run in this
    // same pass after it, or pump again (a modal loop), which then runs only what came since.
    while (!deferredCalls.empty()) {
        std::vector<std::function<void()>> calls;
        calls.swap(deferredCalls);
        for (auto& call : calls)
            call();
    }
}

void KWindow::RunLater(std::function<void()> call) {
    deferredCalls.push_back(std::move(call));
}

void KWindow::PushEvent(InputEvent event) {
    // While hidden, only resize events are queued; other input is dropped, not delayed.
    if (hidden && event.type != EventResize)
        return;
    events.push_back(event);
}

InputEvent KWindow::PopEvent() {
    // The queue must not be empty: front and pop_front have no defined result on an empty one.
    InputEvent event = events.front();
    events.pop_front();
    return event;
}

bool KWindow::IsKeyDown(int key) const {
    if (!nativeWindow || hidden)
        return false;
    return nativeWindow->IsKeyDown(key);
}

std::string KWindow::GetKeyName(int key) const {
    if (!nativeWindow)
        return {};
    return nativeWindow->KeyName(key);
}

int KWindow::GetTicks() {
    return static_cast<int>(TicksSinceFirstCall());
}

uint64_t KWindow::GetTimeMs() {
    return MillisecondsSinceFirstCall();
}

void KWindow::UpdateFPS(bool showInCaption) {
    ++frameCounter;
    // Ticks wrap at 32 bits: their unsigned difference is the time elapsed.
    uint32_t elapsed = static_cast<uint32_t>(GetTicks()) - static_cast<uint32_t>(measurementTime);
    // Meant to be called once a frame, with the rate worked out over at least a second, so the
    // division below never meets zero. If the last measurement was at 4294967000 and the ticks
    // have wrapped to 704, the difference is 296 + 704 = 1000.
    if (elapsed < 1000)
        return;
    // 90 frames in 1500 ms give 90 / 1.5 = 60.
    framesPerSecond = static_cast<float>(frameCounter) / (static_cast<float>(elapsed) / 1000.0f);
    frameCounter = 0;
    measurementTime = GetTicks();
    if (showInCaption && nativeWindow) {
        // Built from baseTitle and not from the caption, so the suffix does not pile up with each
        // measurement.
        caption = baseTitle + " [FPS: " + std::to_string(std::lround(framesPerSecond)) + "]";
        nativeWindow->SetTitle(caption);
    }
}

std::unique_ptr<KFont> KWindow::CreateFont(const Image* sheet, FontMetrics metrics) {
    bool keepWidths = metrics.measure == 0;
    auto font = std::make_unique<KFont>(metrics);
    // The window must be set before the sheet is loaded, because LoadSheet finds the engine
    // through it; otherwise the texture would not be uploaded. A null sheet still returns a font,
    // but one that draws no glyphs.
    font->SetWindow(this);
    font->LoadSheet(sheet, 0xffffffff, false, keepWidths);
    return font;
}

void KWindow::SetDefaultFont(std::unique_ptr<KFont> font) {
    defaultFont = std::move(font);
}

std::unique_ptr<Cursor> KWindow::CreateCursor(const Image* image, int hotX, int hotY) {
    if (!nativeWindow)
        return nullptr;
    return nativeWindow->CreateCursor(image, hotX, hotY);
}

void KWindow::SetCursor(std::unique_ptr<Cursor>& cursor) {
    if (cursor) {
        if (nativeWindow)
            nativeWindow->SetCursor(cursor);
        // -1 marks a custom cursor, which has no system id. An empty pointer selects the system
        // hand instead.
        cursorId = -1;
    } else {
        if (nativeWindow)
            nativeWindow->SetSystemCursor(SystemCursorHand);
        cursorId = SystemCursorHand;
    }
}

void KWindow::SetSystemCursor(int id) {
    if (!nativeWindow)
        return;
    nativeWindow->SetSystemCursor(id);
    cursorId = id;
}

bool KWindow::ShowMessageBox(MessageBoxRequest request) {
    if (nativeWindow)
        nativeWindow->ShowMessageBox(std::move(request));
    return false;
}

std::string KWindow::GetClipboardText() const {
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    // The text is copied before SDL's buffer is released, which has to be done with SDL_free. It
    // is then converted to Latin-1, the one-byte codes the fonts are indexed by.
    std::string utf8(text);
    SDL_free(text);
    return Utf8ToLatin1(utf8);
}

bool KWindow::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(Latin1ToUtf8(text).c_str());
    return true;
}
