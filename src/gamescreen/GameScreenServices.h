#pragma once
#include <functional>
#include <memory>
#include <string>

class GameScreenDialogs;
class KWindow;
class KeybindAction;
class Options;
class Protocol;
struct GameDialogParts;

// What the program lends the game screen when it makes it: the window, the settings and the game
// connection, which outlive every screen, and the program's own services. Main thread only.
struct GameScreenServices {
    KWindow& window;
    Options& options;
    // Null only where no connection can exist (tests without a start-up).
    Protocol* protocol;
    // Sets the mouse cursor (a CursorKind).
    std::function<void(int kind)> setCursor;
    // Saves the next frame as a picture.
    std::function<void()> takeScreenshot;
    // The options window, on its first page or on a key binding's row.
    std::function<void()> openOptions;
    std::function<void(KeybindAction* action)> openHotkeyOptions;
    // The client's confirmation window: the action runs only once the player confirms; closing it
    // drops the action.
    std::function<void(const std::string& title, const std::string& text, std::function<void()> action)> confirm;
    std::function<void()> closeConfirmation;
    // Makes the screen's dialogs from what the screen hands them.
    std::function<std::unique_ptr<GameScreenDialogs>(const GameDialogParts& parts)> makeDialogs;
};
