#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class GUIScrollbar;
class GUITextbox;
class KWindow;

// The "Move Items" window that asks how many pieces of a dragged stack to move: a scroll bar
// for the amount (all pieces at first), "Move N out of M", the two shortcuts that skip it, and
// the stack's picture for the chosen amount. Digits typed set the amount; a pause of more than
// TypingPauseMs starts a new number. "Move" hands the amount to the pending drag (nothing when it
// is 0); both buttons end the drag and give the chat line the keyboard. Main thread only.
class MoveItemsDialog {
public:
    static constexpr int WindowId = 47;
    static constexpr int MoveId = 48;
    static constexpr int CancelId = 49;
    static constexpr int ScrollbarId = 50;
    static constexpr int AmountId = 167;
    static constexpr int Width = 270;
    static constexpr int Height = 220;
    static constexpr uint32_t TypingPauseMs = 500;

    // What the pending drag does: move that many of the dragged stack, or end without moving.
    struct DragActions {
        std::function<void(int amount)> move;
        std::function<void()> endDrag;
    };

    // clock: the tick in milliseconds that key presses are noted with.
    MoveItemsDialog(KWindow& window, std::function<uint32_t()> clock);
    ~MoveItemsDialog();
    MoveItemsDialog(const MoveItemsDialog&) = delete;
    MoveItemsDialog& operator=(const MoveItemsDialog&) = delete;

    // Builds the window for a stack of count pieces; false, and nothing changed, while it is open.
    bool OpenWindow(int itemId, int count, DragActions actions);
    // Removes the window and ends the pending drag; the chat line gets the keyboard.
    void Close();
    bool IsOpen() const;
    // The game screen notes the time of each key press it handles.
    void NoteKeyPress(uint32_t tick) { lastKeyTime = tick; }
    // "Move": the scroll bar's amount goes to the drag when above 0, then the window closes.
    void Move();

    // The scroll bar's amount, 0 while closed.
    int GetAmount() const;
    int GetCount() const { return count; }

private:
    GUIScrollbar* FindScrollbar() const;
    GUITextbox* FindTypedDigits() const;
    // Clears digits typed before the pause, then takes the number typed when it fits the stack.
    void ReadTypedDigits();
    void Draw();
    void RemoveWindow();

    KWindow& window;
    std::function<uint32_t()> clock;
    DragActions actions;
    uint32_t lastKeyTime = 0;
    int itemId = 0;
    int count = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
