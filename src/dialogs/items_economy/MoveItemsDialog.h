#pragma once
#include "gamescreen/ClickRules.h"

// The "Move Items" window that asks how many of a dragged stack to move. While it is open the
// click handling keeps the drag's places; its "OK" moves the amount typed (when above 0), and
// both buttons end the drag and give the focus back to the chat line. This smallest form has a
// number field and the two buttons; the dialog's full look comes with the item dialogs.
class ClickHandler;
class KWindow;

class MoveItemsDialog {
public:
    static constexpr int WindowId = ClickRules::MoveItemsWindowId;
    static constexpr int AmountId = 48;
    static constexpr int ConfirmId = 49;
    static constexpr int CancelId = 50;

    // The window's GUI and the click handling whose drag it finishes.
    MoveItemsDialog(KWindow& window, ClickHandler& clicks) : window(window), clicks(clicks) {}

    // Opens the window for a stack of count; false when it is open already.
    bool OpenWindow(int itemId, int count);
    // Removes its window when it is open; the drag is left alone.
    void Close();
    // The tick of the last key press while the game screen had the keys.
    void SetKeyTime(int ticks) { keyTime = ticks; }

private:
    // Moves the amount typed (confirm) or nothing, then closes and ends the drag.
    void Finish(bool confirm);

    KWindow& window;
    ClickHandler& clicks;
    int stackCount = 0;
    int keyTime = 0;
};
