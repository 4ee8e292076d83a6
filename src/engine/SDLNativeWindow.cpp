/*
 * Pulls SDL's queued events and turns each one it handles into changes to a KWindow, records on
 * that window's event queue and calls on its input sink, so the GUI reacts during the pump while
 * the main loop reads the queue later. The order of the two within a case matters: a record that
 * must say what the sink did is pushed after the sink's call, and facts about the state before the
 * input are gathered ahead of it. The modifier bits from the latest key event are kept between
 * events and stamped on pointer records. Expose events go round the queue through an SDL event
 * watch, which lives from constructor to destructor. Text is Latin-1 on this side and UTF-8 on
 * SDL's.
 */
#include "engine/SDLNativeWindow.h"

#include "engine/Cursor.h"
#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/TextEncoding.h"
#include "platform/MessageBox.h"

#include <SDL.h>

namespace {

// By system cursor id less one.
const SDL_SystemCursor SystemCursorIds[9] = {
    SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_HAND,
    SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZEWE,    SDL_SYSTEM_CURSOR_HAND,
    SDL_SYSTEM_CURSOR_NO,     SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZENESW,
};

// What a key event's character field holds: the key code itself for keys below the
// scancode-based range.
int32_t KeyCharacter(int32_t key) { return key < 0x40000000 ? key : 0; }

// The queued record of an input the game binds like a key (a mouse button or a wheel step); one
// going down carries what had the keyboard, asked of the sink before it handles the key.
InputEvent MouseKeyRecord(InputSink& sink, bool down, int32_t code, int32_t modifiers, int32_t window = 0) {
    // A release leaves the window and keyboard fields at their defaults, so the window argument
    // counts for a press alone.
    if (!down)
        return {EventKeyUp, code, 0, modifiers};
    return {EventKeyDown, code, 0, modifiers, false, window, sink.KeyboardNow()};
}

// Takes the input while no GUI is installed, as in tests of the window alone.
class NoInputSink final : public InputSink {
public:
    bool OnMouseDown(int, int, int) override { return false; }
    void OnMouseUp(int, int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnMouseWheel(int) override {}
    bool OnKeyDown(int, int, bool, bool) override { return false; }
    int32_t WindowSerialAt(int, int) override { return 0; }
    KeyboardFacts KeyboardNow() override { return {}; }
    int PointerX() const override { return 0; }
    int PointerY() const override { return 0; }
};

} // namespace

int32_t TranslateKeyCode(int32_t sdlKey) {
    switch (sdlKey) {
    case SDLK_RCTRL:
        return SDLK_LCTRL;
    case SDLK_RSHIFT:
        return SDLK_LSHIFT;
    case SDLK_RALT:
        return SDLK_ALTERASE;
    case SDLK_KP_ENTER:
    case SDLK_RETURN2:
        return SDLK_RETURN;
    default:
        return sdlKey;
    }
}

// The general and the sided bits are set side by side: KMOD_SHIFT covers both Shift keys, so left
// Shift alone gives ModShift and ModLeftShift.
int32_t ModifierBits(uint16_t sdlModifiers) {
    int32_t bits = 0;
    if (sdlModifiers & KMOD_SHIFT)
        bits |= ModShift;
    if (sdlModifiers & KMOD_LSHIFT)
        bits |= ModLeftShift;
    if (sdlModifiers & KMOD_RSHIFT)
        bits |= ModRightShift;
    if (sdlModifiers & KMOD_CTRL)
        bits |= ModCtrl;
    if (sdlModifiers & KMOD_LCTRL)
        bits |= ModLeftCtrl;
    if (sdlModifiers & KMOD_RCTRL)
        bits |= ModRightCtrl;
    if (sdlModifiers & KMOD_ALT)
        bits |= ModAlt;
    if (sdlModifiers & KMOD_LALT)
        bits |= ModLeftAlt;
    if (sdlModifiers & KMOD_RALT)
        bits |= ModRightAlt;
    if (sdlModifiers & KMOD_NUM)
        bits |= ModNumLock;
    return bits;
}

bool IsScancodeHeld(const uint8_t* state, int length, int scancode) {
    // The range is tested for every code, because the right-hand partner can lie past the end of
    // an array that holds the left one: left Ctrl is 224 and right Ctrl 228, so a length of 226
    // has only the first.
    auto held = [&](int code) { return code >= 0 && code < length && state[code]; };
    if (!state || scancode < 0 || scancode >= length)
        return false;
    return held(scancode) || (scancode == SDL_SCANCODE_LCTRL && held(SDL_SCANCODE_RCTRL)) ||
           (scancode == SDL_SCANCODE_LSHIFT && held(SDL_SCANCODE_RSHIFT)) ||
           (scancode == SDL_SCANCODE_ALTERASE && held(SDL_SCANCODE_RALT));
}

// The modifiers start from SDL's present state, so a key already held counts for pointer events
// that come before the first key event. The watch is registered with this object's address, which
// must stay valid until the destructor removes it.
SDLNativeWindow::SDLNativeWindow(SDL_Window* window, KWindow& owner)
    : window(window), owner(owner), modifiers(ModifierBits(static_cast<uint16_t>(SDL_GetModState()))) {
    for (size_t i = 0; i < systemCursors.size(); ++i)
        systemCursors[i] = std::make_unique<Cursor>(SDL_CreateSystemCursor(SystemCursorIds[i]));
    SDL_AddEventWatch(&SDLNativeWindow::WatchEvent, this);
}

SDLNativeWindow::~SDLNativeWindow() {
    // SDL keeps the watch beyond the window; it must not call into a window that is gone.
    SDL_DelEventWatch(&SDLNativeWindow::WatchEvent, this);
    if (window)
        SDL_DestroyWindow(window);
}

// SDL calls this as an event is added to its queue, not when PumpEvents polls it, so the window
// can be redrawn even while the platform holds up the pump during a resize. SDL ignores what a
// watch returns.
int SDLNativeWindow::WatchEvent(void* userdata, SDL_Event* event) {
    auto* self = static_cast<SDLNativeWindow*>(userdata);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (const auto& hook = self->owner.GetExposeHook())
            hook(self->owner);
    }
    return 0;
}

// Runs until SDL's queue is empty. Input goes to the window passed in, while the expose hook is
// taken from the owner given at construction.
void SDLNativeWindow::PumpEvents(KWindow& target) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(target, event);
}

void SDLNativeWindow::HandleEvent(KWindow& target, const SDL_Event& event) {
    // The input sink (the GUI) sees every input event at once, before the main loop routes the
    // queued copy.
    NoInputSink none;
    InputSink& sink = target.GetInputSink() ? *target.GetInputSink() : none;
    switch (event.type) {
    case SDL_QUIT:
        // A quit callback replaces the default: the running flag is then left for the callback to
        // deal with.
        if (auto quit = target.GetQuitCallback())
            quit();
        else
            target.SetRunning(false);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            target.SetHidden(false);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            target.SetHidden(true);
            break;
        // SDL sends this for sizes set by the program as well as by the player. The window gets
        // its new size before the resize record is queued, so whoever reads the record finds the
        // two in agreement.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            target.SetHidden(false);
            target.SetSize(event.window.data1, event.window.data2);
            target.PushEvent({EventResize, event.window.data1, event.window.data2, 0});
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int32_t key = TranslateKeyCode(event.key.keysym.sym);
        // Taken from the event itself, since SDL's current state may already be ahead of the event
        // being handled.
        modifiers = ModifierBits(event.key.keysym.mod);
        bool down = event.type == SDL_KEYDOWN;
        // Asked before OnKeyDown, which may change what has the keyboard.
        KeyboardFacts keyboard = down ? sink.KeyboardNow() : KeyboardFacts{};
        // The sink first, so that the queued copy can say whether the sink pressed a button with it.
        bool taken = down && sink.OnKeyDown(key, KeyCharacter(key), (modifiers & ModCtrl) != 0,
                                            (modifiers & ModShift) != 0);
        // Releases are queued without telling the sink, and taken stays false for them. A held
        // key's repeats arrive as further SDL_KEYDOWN events and are handled as presses.
        target.PushEvent(
            {down ? EventKeyDown : EventKeyUp, key, KeyCharacter(key), modifiers, taken, 0, keyboard});
        break;
    }
    case SDL_TEXTINPUT:
        // Ctrl with a key is a shortcut, not text (Ctrl+"," would leave its comma in the chat
        // line); Ctrl with Alt is AltGr, which types.
        if ((modifiers & ModCtrl) && !(modifiers & ModAlt))
            break;
        for (char byte : Utf8ToLatin1(event.text.text)) {
            // The byte is sign-extended for the queue and cut to 16 bits for the sink. For 0xE9
            // the record holds -23 and the sink gets 0xFFE9; plain ASCII is the same in both.
            int32_t character = static_cast<signed char>(byte);
            target.PushEvent({EventCharacter, character, 0, 0});
            // Key code 0 marks this call as typed text, with the character in the second argument.
            sink.OnKeyDown(0, character & 0xffff, (modifiers & ModCtrl) != 0, (modifiers & ModShift) != 0);
        }
        break;
    case SDL_MOUSEMOTION:
        target.PushEvent({EventMouseMove, event.motion.x, event.motion.y, modifiers});
        sink.OnMouseMove(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        int x = event.button.x;
        int y = event.button.y;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
        case SDL_BUTTON_RIGHT: {
            bool left = event.button.button == SDL_BUTTON_LEFT;
            int32_t type = left ? (down ? EventLeftDown : EventLeftUp) : (down ? EventRightDown : EventRightUp);
            // Looked up before the sink acts, so the record names the window that was under the
            // pointer when the button changed.
            int32_t window = sink.WindowSerialAt(x, y);
            if (!down) {
                target.PushEvent({type, x, y, modifiers, false, window});
                sink.OnMouseUp(x, y, left ? 0 : 1);
                break;
            }
            KeyboardFacts keyboard = sink.KeyboardNow();
            // The sink first, so that the queued copy can say whether a menu of the sink's took it.
            bool taken = sink.OnMouseDown(x, y, left ? 0 : 1);
            target.PushEvent({type, x, y, modifiers, taken, window, keyboard});
            break;
        }
        case SDL_BUTTON_MIDDLE:
            target.PushEvent({down ? EventMiddleDown : EventMiddleUp, x, y, modifiers});
            // A middle click is queued twice, as a pointer event with its position and as a
            // bindable key. The key record must be built before OnKeyDown below, because it asks
            // the sink for the keyboard's state.
            target.PushEvent(MouseKeyRecord(sink, down, KeyMouseMiddle, modifiers));
            if (down)
                sink.OnKeyDown(KeyMouseMiddle, 0, false, false);
            break;
        case SDL_BUTTON_X1:
        case SDL_BUTTON_X2: {
            // The side buttons exist only as keys, so their records carry no position.
            int32_t code = event.button.button == SDL_BUTTON_X1 ? KeyMouse4 : KeyMouse5;
            target.PushEvent(MouseKeyRecord(sink, down, code, modifiers));
            if (down)
                sink.OnKeyDown(code, 0, false, false);
            break;
        }
        default:
            break;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Purely horizontal scrolling is dropped.
        if (event.wheel.y == 0)
            break;
        int32_t code = event.wheel.y > 0 ? KeyScrollUp : KeyScrollDown;
        // One event makes one step however far the wheel turned: a y of 3 still gives -1. Upward
        // is negative here, the reverse of SDL's sign.
        int32_t step = event.wheel.y > 0 ? -1 : 1;
        int32_t window = sink.WindowSerialAt(sink.PointerX(), sink.PointerY());
        // A wheel step has no release of its own, so a whole key press is played out: key down,
        // then the wheel record, then key up at the end. The press and the wheel record carry the
        // same window, found before the sink could react.
        target.PushEvent(MouseKeyRecord(sink, true, code, modifiers, window));
        sink.OnKeyDown(code, 0, false, false);
        target.PushEvent({EventWheel, sink.PointerX(), sink.PointerY(), step, false, window});
        sink.OnMouseWheel(step);
        target.PushEvent({EventKeyUp, code, 0, modifiers});
        break;
    }
    default:
        break;
    }
}

bool SDLNativeWindow::IsKeyDown(int key) {
    int length = 0;
    const Uint8* state = SDL_GetKeyboardState(&length);
    // SDL's array is indexed by scancode, so the key code is first mapped back through the current
    // keyboard layout. The state is as of the last pump.
    return IsScancodeHeld(state, length, SDL_GetScancodeFromKey(key));
}

std::string SDLNativeWindow::KeyName(int key) {
    // TranslateKeyCode folds right Ctrl and Shift into the left ones, so these names leave out the
    // side that SDL's own would give. The mouse codes are the client's and have no SDL name.
    switch (key) {
    case SDLK_LCTRL:
        return "Ctrl";
    case SDLK_LSHIFT:
        return "Shift";
    case SDLK_LALT:
        return "Alt";
    case KeyMouse4:
        return "Mouse 4";
    case KeyMouse5:
        return "Mouse 5";
    case KeyMouseMiddle:
        return "Mouse Middle";
    case KeyScrollUp:
        return "Mouse Scroll Up";
    case KeyScrollDown:
        return "Mouse Scroll Down";
    default:
        return Utf8ToLatin1(SDL_GetKeyName(key));
    }
}

void SDLNativeWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, Latin1ToUtf8(title).c_str());
}

void SDLNativeWindow::SetMinimumSize(int width, int height) { SDL_SetWindowMinimumSize(window, width, height); }

void SDLNativeWindow::SetCursor(const std::unique_ptr<Cursor>& cursor) {
    SDL_SetCursor(cursor ? cursor->GetHandle() : nullptr);
}

void SDLNativeWindow::SetSystemCursor(int id) {
    if (id >= 1 && id <= 9)
        SDL_SetCursor(systemCursors[id - 1]->GetHandle());
    // SDL takes a null cursor as a request to redraw the current one, so this does not undo the
    // cursor just set. An id outside 1 to 9 leaves the cursor unchanged.
    SDL_SetCursor(nullptr);
}

std::unique_ptr<Cursor> SDLNativeWindow::CreateCursor(const Image* image, int hotX, int hotY) {
    if (!image)
        return nullptr;
    CursorBitmaps bitmaps = MakeCursorBitmaps(*image);
    // The size is fixed at 32 by 32 and the hot spot must lie inside it; otherwise SDL makes no
    // cursor and the caller gets null, as it does without an image.
    SDL_Cursor* cursor = SDL_CreateCursor(bitmaps.data.data(), bitmaps.mask.data(), 32, 32, hotX, hotY);
    if (!cursor)
        return nullptr;
    return std::make_unique<Cursor>(cursor);
}

bool SDLNativeWindow::ShowMessageBox(MessageBoxRequest request) {
    ShowSystemMessageBox(Latin1ToUtf8(request.title), Latin1ToUtf8(request.text), request.kind);
    return true;
}
