#pragma once
#include "protocol/EconomyRecords.h"
#include "world/Thing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The "Item Market" window. Its window comes with the dialog; until then it keeps what the server
// sends for it: the rows of the page shown, the offer list, the items a buy offer may ask for and
// the bank balance. Rows, offers and choices are added by message after message, so each list
// keeps at most its bound (later ones are dropped) and their texts are cut. The items of a
// cleared page are kept for the next page's rows, at most MaxItemRows of them.
class MarketWindow {
public:
    static constexpr size_t MaxItemRows = 1000;
    static constexpr size_t MaxOffers = 1000;
    static constexpr size_t MaxItemChoices = 4096;
    static constexpr size_t MaxTextLength = 255;

    struct ItemRow {
        std::unique_ptr<Thing> item;
        uint32_t offerId = 0;
        std::string text;
        float price = 0;
        int value = 0;
        bool sell = false;
    };

    // Removes its window when it is open.
    void Close() { open = false; }
    // An item dragged from the inventory or a container onto the window: it becomes the item of
    // the sell offer the window makes (the thing carries the place it came from).
    void OnItemDropped(std::unique_ptr<Thing> item) { offerItem = std::move(item); }

    void ClearItems();
    // A plain item for a row, as a new Thing made at `now` is: one a cleared page left, or a new
    // one.
    std::unique_ptr<Thing> TakeItem(uint32_t now);
    void SetBankBalance(uint64_t value) { bankBalance = value; }
    void OpenWindow() { open = true; }
    // Takes the item; an own offer reads "You (Sell)" or "You (Buy)" by the sell flag.
    void AddItem(std::unique_ptr<Thing> item, uint32_t offerId, const std::string& text, float price, int value,
                 bool sell);
    // Refreshes the controls of every row (with the window).
    void UpdateRowControls() {}
    void AddOffer(const MarketOffer& offer);
    void AddItemChoice(const MarketItemChoice& choice);

    // Null until an item is dropped.
    std::unique_ptr<Thing> offerItem;
    std::vector<ItemRow> itemRows;
    std::vector<MarketOffer> offers;
    std::vector<MarketItemChoice> itemChoices;
    std::vector<std::unique_ptr<Thing>> spareItems;
    uint64_t bankBalance = 0;
    // Whether the server asked the window open.
    bool open = false;
};
