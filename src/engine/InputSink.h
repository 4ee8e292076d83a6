#pragma once

#include "engine/InputEvent.h"

#include <cstdint>

class KGUI;

// Where the window hands every input event at once, before the main loop routes the queued copy.
// The GUI manager is the one sink of the client; the window owns whichever sink is installed.
class InputSink {
public:
    virtual ~InputSink() = default;

    // Whether the sink took the press for itself (a left press while a menu of its own was open,
    // or one that opened such a menu), which the game must then leave alone.
    virtual bool OnMouseDown(int x, int y, int button) = 0;
    virtual void OnMouseUp(int x, int y, int button) = 0;
    virtual void OnMouseMove(int x, int y) = 0;
    // One wheel step: -1 up, 1 down, at the pointer position the sink last saw.
    virtual void OnMouseWheel(int delta) = 0;
    // Whether the key pressed a button of the sink's own (Enter on a default button), which the
    // game must then leave alone.
    virtual bool OnKeyDown(int key, int character, bool ctrl, bool shift) = 0;
    // The serial of the topmost shown window under the point (0: none), closing or not, asked
    // before the sink handles a press, a release or a wheel step at it.
    virtual int32_t WindowSerialAt(int x, int y) = 0;
    // What had the keyboard, asked before the sink handles a key down.
    virtual KeyboardFacts KeyboardNow() = 0;
    virtual int PointerX() const = 0;
    virtual int PointerY() const = 0;
    // The sink as the GUI manager, null for any other sink: the window answers GetGUI, which
    // handlers ask many times a message, without a dynamic_cast.
    virtual KGUI* AsGUI() { return nullptr; }
};
