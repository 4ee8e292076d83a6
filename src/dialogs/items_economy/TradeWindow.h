#pragma once
#include "protocol/WindowRecords.h"

#include <functional>
#include <string>
#include <vector>

class KGUI;

// The player-to-player trade window in its smallest form: the own drop area of its GUI window
// (id 108) that takes dragged items, the own offered entries that a right click removes, the drag
// hover the area's frame shows, and the server's state of the trade. Taking it down removes the
// window and gives the keyboard focus back to the chat line. Its controls come with the window.
class TradeWindow {
public:
    static constexpr int WindowId = 108;
    // The own drop area, relative to the window, edges included.
    static constexpr int OwnAreaLeft = 20;
    static constexpr int OwnAreaTop = 50;
    static constexpr int OwnAreaRight = 380;
    static constexpr int OwnAreaBottom = 140;
    // Own entries lie in rows of this many slots of this size, inset from the area's corner.
    static constexpr int SlotsPerRow = 8;
    static constexpr int SlotSize = 40;
    static constexpr int SlotInset = 5;
    // The offer position of a point in the own area that lies on no entry.
    static constexpr int NoEntry = 255;
    // The trade action that takes an own offer position back.
    static constexpr int RemoveOwnOffer = 4;

    // One own offered item: consecutive entries of one non-zero group make one offer position.
    struct TradeEntry {
        int group = 0;
    };
    // The last pointer position of a mouse move and whether an item was being dragged then.
    struct DragHover {
        int x = 0;
        int y = 0;
        bool dragging = false;
    };

    // Sends a trade action (an action and an offer position) to the server.
    using SendTradeAction = std::function<void(int action, int position)>;

    TradeWindow(KGUI& gui, std::string partner, SendTradeAction sendTradeAction);
    ~TradeWindow();
    TradeWindow(const TradeWindow&) = delete;
    TradeWindow& operator=(const TradeWindow&) = delete;

    // As taking this trade down and making one with the partner: the window goes, the chat line
    // takes the focus, and the trade starts empty, its lists keeping their room.
    void Restart(const std::string& newPartner);

    // Window 108 exists and the point lies in its own drop area.
    bool HitTest(int x, int y) const;
    // -1 outside the own drop area; else the offer position of the own entry under the point
    // (every entry counting on its own with countEach, else a group counting once), or NoEntry.
    int ItemIndexAt(int x, int y, bool countEach) const;
    // A right press in the own area asks the server to take back the offer position under it.
    void OnRightClick(int x, int y);
    void SetDragHover(int x, int y, bool dragging) { dragHover = {x, y, dragging}; }
    // The server's accept flags and both offers; each own item becomes an own entry whose group is
    // its slot value. The window's previous state is left in given.
    void SetState(PlayerTradeState& given);

    std::string partner;
    std::vector<TradeEntry> ownEntries;
    DragHover dragHover;
    PlayerTradeState state;

private:
    void TakeDown();

    KGUI* gui;
    SendTradeAction sendTradeAction;
};
