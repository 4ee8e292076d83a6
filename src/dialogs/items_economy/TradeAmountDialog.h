#pragma once
#include "protocol/WindowRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GUIButton;
class GUITextbox;
class KWindow;

// The "Trade Item" window in which the player says how many of one item to buy from or sell to
// an NPC. The server opens it (after a choice in the shop list) with the item, the price of one
// and the gold available (buying) or the pieces carried (selling); "Trade" sends the amount typed
// as it reads, and the server decides. Its texts follow the last offer every frame, so a second
// opening while it is open changes them and keeps the amount typed. Main thread only.
class TradeAmountDialog {
public:
    static constexpr int WindowId = 53;
    static constexpr int TradeId = 54;
    static constexpr int CancelId = 55;
    static constexpr int AmountId = 56;
    static constexpr int MaximumId = 344;
    static constexpr int Width = 450;
    static constexpr int Height = 235;
    // The most "Maximum" writes when buying.
    static constexpr uint64_t MaximumBought = 10000;

    struct Requests {
        // The item, the amount as typed and whether the player buys.
        std::function<void(int itemId, uint32_t amount, int buying)> trade;
    };

    TradeAmountDialog(KWindow& window, Requests requests);
    ~TradeAmountDialog();
    TradeAmountDialog(const TradeAmountDialog&) = delete;
    TradeAmountDialog& operator=(const TradeAmountDialog&) = delete;

    // Keeps the offer and builds the window unless it is open (one on its way out is kept and
    // shown as built).
    void OpenWindow(const TradeAmountOffer& offer);
    // Removes the window; the chat line gets the keyboard.
    void Close();
    bool IsOpen() const;
    // "Trade": the amount typed is sent, then the window closes.
    void Trade();
    // "Maximum" (buying: what the gold pays for, at most MaximumBought) or "Sell all" (the
    // pieces carried) into the text box.
    void FillMaximum();

    // The amount typed, read as a decimal number; 0 without digits.
    int32_t Amount() const;
    // The "Total price" line and whether it is more than the player has.
    std::string TotalText() const;
    bool OverAvailable() const;
    // The explanation's lines, separated by line feeds, and the label of button 344.
    std::string Explanation() const;
    const char* MaximumLabel() const { return offer.buying ? "Maximum" : "Sell all"; }
    const TradeAmountOffer& GetOffer() const { return offer; }

private:
    GUITextbox* FindAmountBox() const;
    void Draw();

    KWindow& window;
    Requests requests;
    TradeAmountOffer offer;
    // The window's amount box and maximum button while the window exists, else null: a window
    // offered again while closing is reset through them.
    GUITextbox* amountBox = nullptr;
    GUIButton* maximumButton = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
