#pragma once
#include "engine/InputEvent.h"
#include "engine/InputSink.h"
#include "engine/MessageBoxRequest.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Cursor;
class FrameCache;
class GraphicsEngine;
class KFont;
class KGUI;
class KGraphics;
class NativeWindow;
class SpriteStore;
class TextPictures;
class WindowBackend;
struct FontMetrics;
struct Image;

// The client's one main window and the owner of the engine: the window back end and the
// operating-system window, the graphics engine, the drawing helper, the sprite store, the
// default font, the GUI manager (through its input side), the queue of input events, the calls
// deferred to after the next event pump, the caption with the frame rate, key state, cursors,
// clocks, clipboard and message boxes.
class KWindow {
public:
    static constexpr int OpenGLEngineType = 1;
    static constexpr int Direct3D9EngineType = 2;
    static constexpr int SDLEngineType = 3;

    using QuitCallback = void (*)();
    using ExposeHook = std::function<void(KWindow&)>;

    KWindow();
    ~KWindow();
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;

    // Called on a quit request (the close button); without one the window stops running.
    void SetQuitCallback(QuitCallback callback) { quitCallback = callback; }
    QuitCallback GetQuitCallback() const { return quitCallback; }
    // Runs inside the event pump whenever the window is exposed.
    void SetExposeHook(ExposeHook hook) { exposeHook = std::move(hook); }
    const ExposeHook& GetExposeHook() const { return exposeHook; }

    bool SetInitialSize(int w, int h);
    // The largest client size the display and the renderers can show; false when unknown.
    bool LargestWindowSize(int& w, int& h) const;
    // With remember, the text becomes the base title that the frame-rate caption decorates.
    bool SetTitle(std::string text, bool remember);
    // forOpenGL makes a window the OpenGL engine can draw in (where the display offers OpenGL);
    // the other engines draw in it as well.
    bool CreateNativeWindow(bool maximized, bool forOpenGL = false);
    bool SetMinimumSize(int w, int h);
    void SetRenderDriver(int64_t driver) { renderDriver = driver; }
    // One of the engine types below; false when the type is unknown or the engine cannot start.
    bool CreateGraphicsEngine(int type);
    // Puts an engine made elsewhere in place of the current one (tests install recording engines).
    void SetGraphicsEngine(std::unique_ptr<GraphicsEngine> newEngine);
    // Stores the client size and rebuilds the engine's size-dependent state.
    void SetSize(int w, int h);

    // Pumps native events (queueing input and feeding the GUI), then runs the deferred calls.
    void ProcessEvents();
    void RunLater(std::function<void()> call);
    // Dropped while the window is hidden, except resizes.
    void PushEvent(InputEvent event);
    bool HasEvents() const { return !events.empty(); }
    InputEvent PopEvent();

    bool IsKeyDown(int key) const;
    std::string GetKeyName(int key) const;

    // Milliseconds since this clock's first call, 32 bits; the clock of every timer.
    static int GetTicks();
    // Milliseconds of the high-resolution clock since its first call.
    static uint64_t GetTimeMs();
    void UpdateFPS(bool showInCaption);
    float GetFPS() const { return framesPerSecond; }

    std::unique_ptr<Cursor> CreateCursor(const Image* image, int hotX, int hotY);
    // A null cursor shows the system hand cursor (id 3).
    void SetCursor(std::unique_ptr<Cursor>& cursor);
    void SetSystemCursor(int id);
    int GetCursorId() const { return cursorId; }

    // Always false: the answer of a simple message box carries nothing.
    bool ShowMessageBox(MessageBoxRequest request);

    // The clipboard's text in Latin-1; characters outside it are dropped.
    std::string GetClipboardText() const;
    bool SetClipboardText(const std::string& text);

    // A font cut from the sheet with the metrics' widths, or widths measured from the sheet when
    // the metrics ask for it; the caller owns it.
    std::unique_ptr<KFont> CreateFont(const Image* sheet, FontMetrics metrics);
    // The font of every text drawn without one of its own; replaces (deletes) the previous one.
    void SetDefaultFont(std::unique_ptr<KFont> font);
    KFont* GetDefaultFont() const { return defaultFont.get(); }

    // Where drawing goes: the engine, or the recorder of the frame cache while it records.
    GraphicsEngine* GetGraphicsEngine() const { return drawingRedirect ? drawingRedirect : engine.get(); }
    // Sends drawing to another engine until called with null (the frame cache's recorder).
    void RedirectDrawing(GraphicsEngine* recorder) { drawingRedirect = recorder; }
    FrameCache& GetFrameCache() { return *frameCache; }
    TextPictures& GetTextPictures() { return *textPictures; }
    // The GUI manager is made above the engine and installed here: the window owns it and hands
    // it every input event. Replacing it deletes the previous one.
    void SetInputSink(std::unique_ptr<InputSink> sink) { inputSink = std::move(sink); }
    InputSink* GetInputSink() const { return inputSink.get(); }
    // The installed GUI manager, null without one. Only code that knows the GUI's type asks.
    KGUI* GetGUI() const { return inputSink ? inputSink->AsGUI() : nullptr; }
    KGraphics* GetGraphics() const { return graphics.get(); }
    SpriteStore* GetSpriteStore() const { return spriteStore.get(); }
    NativeWindow* GetNativeWindow() const { return nativeWindow.get(); }
    int GetEngineType() const { return engineType; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const std::string& GetCaption() const { return caption; }
    bool IsRunning() const { return running; }
    void SetRunning(bool value) { running = value; }
    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }

private:
    QuitCallback quitCallback = nullptr;
    ExposeHook exposeHook;
    std::unique_ptr<WindowBackend> backend;
    std::unique_ptr<NativeWindow> nativeWindow;
    std::unique_ptr<GraphicsEngine> engine;
    GraphicsEngine* drawingRedirect = nullptr;
    std::unique_ptr<FrameCache> frameCache;
    std::unique_ptr<TextPictures> textPictures;
    int64_t renderDriver = 0;
    std::unique_ptr<InputSink> inputSink;
    std::unique_ptr<KGraphics> graphics;
    std::unique_ptr<SpriteStore> spriteStore;
    std::unique_ptr<KFont> defaultFont;
    int width = 640;
    int height = 480;
    std::string baseTitle;
    std::string caption;
    bool running = true;
    bool hidden = false;
    std::deque<InputEvent> events;
    std::vector<std::function<void()>> deferredCalls;
    int cursorId = 1;
    int engineType = 0;
    unsigned frameCounter = 0;
    int measurementTime = 0;
    float framesPerSecond = 0;
};
