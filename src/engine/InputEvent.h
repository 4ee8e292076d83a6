#pragma once
#include <SDL_keycode.h>

#include <cstdint>

// Which control had the keyboard when a key went down, as far as the game's key bindings care.
enum class KeyHolder : uint8_t {
    None,
    // A text box, editable or read-only.
    TextBox,
    // A select list.
    List,
    // One that takes every key as its own: a key binding being set.
    Capture,
    Other,
};

// For a key down: the keyboard as the GUI found it when the key came, before it handled the key.
// An event of the pump may move the focus or close a window before the game sees the keys that
// came ahead of it; the game decides a key on these facts, not on the GUI as it stands by then.
struct KeyboardFacts {
    KeyHolder holder = KeyHolder::None;
    // The id of the control that had the keyboard, 0 with none.
    int32_t holderId = 0;
    // A window was open that keeps every key from the game's bindings (it asks for an amount).
    bool bindingsHeld = false;

    friend bool operator==(const KeyboardFacts&, const KeyboardFacts&) = default;
};

// One input record of the window's queue: {type, a, b, c}, takenByGui, window and keyboard.
//   1/2 left, 3/4 right, 8/9 middle button down/up: a = x, b = y, c = modifier bits
//   5 wheel step: a, b = the mouse position, c = +1 a step down (towards the user), -1 up
//   7 mouse moved: a = x, b = y, c = modifier bits
//   20/21 key down/up: a = key code, b = the key code when below 0x40000000 else 0,
//         c = modifier bits
// The modifier bits are those held when the event happened, not when it is handled.
//   22 typed character: a = the Latin-1 byte, sign-extended
//   30 window resized: a = width, b = height, c = 0
struct InputEvent {
    int32_t type = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    // The GUI took the event for itself when it came: a left press while a menu was open (on the
    // menu, or the click that closes it) or one that opened a menu, or a key down that pressed a
    // button (Enter on a default button). The game leaves it alone, going by this mark and not by
    // the menus open when it sees the event: by then the menu or the button's window may be gone,
    // and a menu open then may have come with a later event.
    bool takenByGui = false;
    // For a press, a release, a wheel step and the wheel step's key down: the serial of the window
    // the GUI found under the point when the event came (0: none), closing or not. A window the
    // event closed, or one an earlier event of the pump closed, is gone by the time the game sees
    // the event; the game leaves an event alone whose window has gone, as it belonged to that
    // window, which still covered the point.
    int32_t window = 0;
    // For a key down and a left or right press: what had the keyboard when it came.
    KeyboardFacts keyboard{};

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

enum InputEventType : int32_t {
    EventLeftDown = 1,
    EventLeftUp = 2,
    EventRightDown = 3,
    EventRightUp = 4,
    EventWheel = 5,
    EventMouseMove = 7,
    EventMiddleDown = 8,
    EventMiddleUp = 9,
    EventKeyDown = 20,
    EventKeyUp = 21,
    EventCharacter = 22,
    EventResize = 30,
};

// Whether the event's c holds modifier bits: every key, button and move event.
constexpr bool CarriesModifiers(int32_t type) {
    return type == EventLeftDown || type == EventLeftUp || type == EventRightDown || type == EventRightUp ||
           type == EventMouseMove || type == EventMiddleDown || type == EventMiddleUp ||
           type == EventKeyDown || type == EventKeyUp;
}

// Whether the event is a pointer record carrying the window found under its point: a press or a
// release of the left or right button, or a wheel step.
constexpr bool CarriesPointerWindow(int32_t type) {
    return type == EventLeftDown || type == EventLeftUp || type == EventRightDown || type == EventRightUp ||
           type == EventWheel;
}

// Key codes of inputs that are no keys, so that they can be bound like keys.
constexpr int32_t KeyMouse4 = static_cast<int32_t>(0x80000001u);
constexpr int32_t KeyMouse5 = static_cast<int32_t>(0x80000002u);
constexpr int32_t KeyMouseMiddle = static_cast<int32_t>(0x80000003u);
constexpr int32_t KeyScrollUp = static_cast<int32_t>(0x80000004u);
constexpr int32_t KeyScrollDown = static_cast<int32_t>(0x80000005u);

// Key codes of the three modifiers a key binding may hold (the right-hand keys arrive as these).
constexpr int32_t KeyLeftCtrl = SDLK_LCTRL;
constexpr int32_t KeyLeftShift = SDLK_LSHIFT;
constexpr int32_t KeyLeftAlt = SDLK_LALT;

// Modifier bits of key events.
enum KeyModifier : int32_t {
    ModShift = 1,
    ModLeftShift = 2,
    ModRightShift = 4,
    ModCtrl = 8,
    ModLeftCtrl = 16,
    ModRightCtrl = 32,
    ModAlt = 64,
    ModLeftAlt = 128,
    ModRightAlt = 256,
    ModNumLock = 512,
};
