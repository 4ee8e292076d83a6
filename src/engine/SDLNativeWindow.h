#pragma once
#include "engine/NativeWindow.h"

#include <array>
#include <cstdint>

union SDL_Event;

// One SDL window. Its event pump turns SDL events into the window's input events and feeds
// them to the GUI at the same time.
class SDLNativeWindow : public NativeWindow {
public:
    // Takes the SDL window over (it may be null) and watches its events for the expose hook.
    SDLNativeWindow(SDL_Window* window, KWindow& owner);
    ~SDLNativeWindow() override;
    SDLNativeWindow(const SDLNativeWindow&) = delete;
    SDLNativeWindow& operator=(const SDLNativeWindow&) = delete;

    void PumpEvents(KWindow& window) override;
    bool IsKeyDown(int key) override;
    std::string KeyName(int key) override;
    void SetTitle(const std::string& title) override;
    void SetMinimumSize(int width, int height) override;
    void SetCursor(const std::unique_ptr<Cursor>& cursor) override;
    void SetSystemCursor(int id) override;
    std::unique_ptr<Cursor> CreateCursor(const Image* image, int hotX, int hotY) override;
    bool ShowMessageBox(MessageBoxRequest request) override;
    SDL_Window* GetSDLWindow() const override { return window; }

private:
    static int WatchEvent(void* userdata, SDL_Event* event);
    void HandleEvent(KWindow& owner, const SDL_Event& event);

    SDL_Window* window;
    KWindow& owner;
    // The modifier bits as of the last event translated, handed on with every pointer event: a
    // quick Ctrl+click may bring the key's press and release in the same pump as the click, and
    // SDL's key state tells only how the pump ended.
    int32_t modifiers = 0;
    std::array<std::unique_ptr<Cursor>, 9> systemCursors;
};

// The client's key code for an SDL key code: right Ctrl and Shift as the left ones, right Alt
// as Alt-Erase (0x40000099), keypad Enter and the second Return as Return.
int32_t TranslateKeyCode(int32_t sdlKey);
// The modifier bits of key events for SDL's modifier state.
int32_t ModifierBits(uint16_t sdlModifiers);
// Whether a scancode is held in a keyboard state array of the given length; left Ctrl,
// left Shift and Alt-Erase also answer for right Ctrl, right Shift and right Alt.
bool IsScancodeHeld(const uint8_t* state, int length, int scancode);
