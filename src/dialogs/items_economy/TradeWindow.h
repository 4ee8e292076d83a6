#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIDialog;
class GUIScrollbar;
class ItemSlot;
class KWindow;
class Thing;

// The "Trade" window of a trade between the player and another player (GUI id 108): the items
// each side offers, in two areas of two rows of eight, and whether each side has locked its offer.
// Items dragged into the own area are offered, a right click takes one back, "Lock" locks the
// offer and then reads "Accept", "Cancel" asks to end the trade; every decision is the server's,
// whose trade-end message ends it (End) and so queues the window's removal. The protocol object
// owns a going trade; an ended one may be kept to start the next (Restart). Each side shows at most
// MaxItems entries. Main thread only.
class TradeWindow {
public:
    static constexpr int WindowId = 108;
    static constexpr int OwnScrollbarId = 111;
    static constexpr int PartnerScrollbarId = 112;
    static constexpr int AcceptId = 109;
    static constexpr int CancelId = 110;
    static constexpr int Width = 400;
    static constexpr int Height = 316;
    static constexpr size_t MaxItems = 100;
    // The own drop area, relative to the window, edges included.
    static constexpr int OwnAreaLeft = 20;
    static constexpr int OwnAreaTop = 50;
    static constexpr int OwnAreaRight = 380;
    static constexpr int OwnAreaBottom = 140;
    static constexpr int PartnerAreaTop = 160;
    // Entries lie in rows of this many slots of this size, inset from the area's corner; an area
    // shows this many rows.
    static constexpr int SlotsPerRow = 8;
    static constexpr int SlotSize = 40;
    static constexpr int SlotInset = 5;
    static constexpr int RowsInView = 2;
    // The offer position of a point in the own area that lies on no entry.
    static constexpr int NoEntry = 255;
    // The trade actions.
    static constexpr int CancelTrade = 1;
    static constexpr int LockOffer = 2;
    static constexpr int AcceptTrade = 3;
    static constexpr int RemoveOwnOffer = 4;

    struct Requests {
        // A trade action; the position counts only for RemoveOwnOffer.
        std::function<void(int action, int position)> action;
    };

    // One offered item: consecutive entries of one non-zero group make one offer position.
    struct TradeEntry {
        std::unique_ptr<Thing> item;
        int group = 0;
        // Null once the window is gone.
        ItemSlot* slot = nullptr;
    };

    // The last pointer position of a mouse move and whether an item was being dragged then.
    struct DragHover {
        int x = 0;
        int y = 0;
        bool dragging = false;
    };

    TradeWindow(KWindow& window, std::string partner, Requests requests);
    ~TradeWindow();
    TradeWindow(const TradeWindow&) = delete;
    TradeWindow& operator=(const TradeWindow&) = delete;

    // Builds window 108 unless it exists.
    void OpenWindow();
    // A new trade with this partner: the old trade's offers and locks go, and its window, unless
    // it has gone already, is kept as one just built.
    void Restart(std::string newPartner);
    // The trade is over: the offers go and the window's removal is queued, the chat line getting
    // the keyboard; the window acts no more. Once only, also when deleted after it.
    void End();
    // The server's flags: the own offer locked, the partner's, and a third that keeps "Accept"
    // disabled. Once the own offer is locked the button reads "Accept", enabled only when the
    // partner locked too and the third flag is clear.
    void SetAcceptState(bool ownLocked, bool partnerLocked, bool third);
    void ClearItems();
    // A new entry of that item on its side (nothing beyond MaxItems); the item to fill, or null.
    Thing* AddItem(uint32_t itemId, bool own, int group);
    // Shows the entry's item again in its slot once its details are filled in.
    void UpdateItemSlot(bool own);

    // Window 108 exists and the point lies in its own drop area.
    bool HitTest(int x, int y) const;
    // -1 outside the own drop area; else the offer position of the own entry in view under the
    // point (every entry counting on its own with countEach, else a group counting once), or
    // NoEntry.
    int ItemIndexAt(int x, int y, bool countEach) const;
    // A right press in the own area asks the server to take back the offer position under it,
    // where no other window lies over the trade window.
    void OnRightClick(int x, int y);
    void SetDragHover(int x, int y, bool dragging);
    // Button 109: accept once the own offer is locked, else lock it.
    void PressAccept();

    const std::string& GetPartner() const { return partner; }
    const std::vector<TradeEntry>& GetEntries(bool own) const { return own ? ownEntries : partnerEntries; }
    bool IsOwnLocked() const { return ownLocked; }
    bool IsPartnerLocked() const { return partnerLocked; }
    const DragHover& GetDragHover() const { return dragHover; }

private:
    // The window and the controls a trade sets, kept from the window's building until its
    // destruction. Shared with the window's destroy handler, which clears them whether or not a
    // trade goes on then (a kept window outlives the trade that built it), unless they are a newer
    // window's by then.
    struct BuiltControls {
        GUIDialog* dialog = nullptr;
        GUIButton* accept = nullptr;
        GUIButton* cancel = nullptr;
        GUIScrollbar* ownScrollbar = nullptr;
        GUIScrollbar* partnerScrollbar = nullptr;
    };

    // The window while it is in the interface, or nullptr.
    GUIDialog* Dialog() const;
    GUIScrollbar* Scrollbar(int id) const;
    void DropSlots(std::vector<TradeEntry>& entries);
    void PlaceSlots(std::vector<TradeEntry>& entries, int areaTop, int scrollbarId);
    void UpdateScrollbars();
    void Draw();
    void Send(int action, int position);

    KWindow& window;
    std::string partner;
    Requests requests;
    std::vector<TradeEntry> ownEntries;
    std::vector<TradeEntry> partnerEntries;
    bool ownLocked = false;
    bool partnerLocked = false;
    bool thirdFlag = false;
    DragHover dragHover;
    // Whether the trade goes on: the window's handlers act only then.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::shared_ptr<BuiltControls> built = std::make_shared<BuiltControls>();
};
