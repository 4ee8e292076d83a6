#pragma once
#include "protocol/WindowRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUISelect;
class KWindow;

// The NPC's "Shop List": what the NPC sells on "Buy from NPC" and what it buys on "Sell to NPC",
// a row an offer with its price. Choosing a row (or dropping an item while selling) asks the
// server, which answers with the trade amount dialog; the server also ends the shop. The offers
// outlive the window until the next shop list. Each list keeps at most MaxShopOffers offers.
// Main thread only.
class ShoplistWindow {
public:
    static constexpr int WindowId = 125;
    static constexpr int ChooseId = 126;
    static constexpr int CloseId = 127;
    static constexpr int ListId = 128;
    static constexpr int TabsId = 129;
    static constexpr int BuyTabId = 130;
    static constexpr int SellTabId = 131;
    static constexpr int RowHeight = 34;
    static constexpr int Width = 400;
    static constexpr int Height = 417;

    // The offer lists by the server's list flag.
    enum OfferList { NpcBuys = 0, NpcSells = 1 };
    // What is shown: the tab's mode.
    enum Mode { SellMode = 0, BuyMode = 1 };

    struct Requests {
        // The chosen offer's item, and whether the sell tab is the active one.
        std::function<void(uint32_t itemId, int sell)> select;
        // A row Ctrl+clicked.
        std::function<void(uint32_t itemId)> rowMarked;
        // A line to the player in the chat.
        std::function<void(const std::string& text)> serverLine;
    };

    ShoplistWindow(KWindow& window, Requests requests);
    ~ShoplistWindow();
    ShoplistWindow(const ShoplistWindow&) = delete;
    ShoplistWindow& operator=(const ShoplistWindow&) = delete;

    // Builds the window on the buy tab unless it is open (one on its way out is kept and shown as
    // built), then fills the list.
    void OpenWindow();
    void ClearOffers();
    void AddOffer(const ShopOffer& offer);
    // Rebuilds the rows of the shown tab; nothing while the window is closed.
    void FillList();
    // Removes the window; the offers stay.
    void Hide();
    void Close() { Hide(); }
    bool IsOpen() const;
    // Strictly inside the open window.
    bool ContainsPoint(int x, int y) const;
    // A dragged item dropped on the window: sold when the sell tab is shown and the NPC buys it.
    void OnItemDropped(uint32_t itemId);
    // The "Choose" button, Enter or a double click: the selected offer is asked for.
    void Choose();
    // The tab's mode, as a press on it.
    void ShowTab(Mode shown);

    Mode GetMode() const { return mode; }
    const std::vector<ShopOffer>& GetOffers(OfferList list) const { return offers[list]; }

private:
    GUISelect* FindList() const;
    void AddRows(GUISelect& list, const std::vector<ShopOffer>& shown, bool heldOnly);
    // Whether the list holds the rows of these offers, as their item types are now.
    bool HoldsRowsOf(const GUISelect& list, const std::vector<ShopOffer>& shown) const;
    void DrawHint();

    KWindow& window;
    Requests requests;
    Mode mode = BuyMode;
    bool autoSwitched = false;
    std::array<std::vector<ShopOffer>, 2> offers;
    // What the list's rows were last made of: the list, the offers and the revision of each
    // offer's item type.
    struct FilledRows {
        int32_t listSerial = 0;
        std::vector<ShopOffer> offers;
        std::vector<uint64_t> typeRevisions;
    } filled;
    // Expires with this object, so that a hook of a window outliving it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
