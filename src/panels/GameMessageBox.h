#pragma once
#include "gui/GUIDialog.h"

#include <string>

class GUITextbox;
class KGUI;

// The game's own message box (GUI id 399): a title, a scrolling read-only text and "Close".
// There is at most one; showing another text reuses it.
class GameMessageBox : public GUIDialog {
public:
    static constexpr int WindowId = 399;
    static constexpr int Width = 500;
    static constexpr int Height = 330;

    GameMessageBox();

    // Opens the box (centred when new) or replaces its title and text, and closes the toolkit's
    // own message box, which would otherwise cover it. A box the player closed in this pump is
    // gone at once and a new one shows the text.
    static void Show(KGUI& gui, const std::string& title, const std::string& text);
    // Removes and deletes the box at once, when there is one.
    static void Close(KGUI& gui);

    GUITextbox* text;
};
