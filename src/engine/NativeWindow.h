#pragma once
#include "engine/MessageBoxRequest.h"

#include <memory>
#include <string>

class Cursor;
class KWindow;
struct Image;
struct SDL_Window;

// One operating-system window: its event pump, key state, key names, title, cursors and
// message boxes.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    // Takes every pending native event, queues input events on the window and feeds its GUI.
    virtual void PumpEvents(KWindow& window) = 0;
    virtual bool IsKeyDown(int key) = 0;
    // The key's name in Latin-1.
    virtual std::string KeyName(int key) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMinimumSize(int width, int height);
    // A null cursor redraws the current one.
    virtual void SetCursor(const std::unique_ptr<Cursor>& cursor) = 0;
    // Ids 1 to 9; any other id keeps the current cursor.
    virtual void SetSystemCursor(int id) = 0;
    // Null when the cursor cannot be made.
    virtual std::unique_ptr<Cursor> CreateCursor(const Image* image, int hotX, int hotY) = 0;
    virtual bool ShowMessageBox(MessageBoxRequest request);
    // The SDL window the graphics engines render into; null where there is none.
    virtual SDL_Window* GetSDLWindow() const;
};
