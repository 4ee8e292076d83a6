#include "dialogs/items_economy/MarketWindow.h"

namespace {

void AssignCut(std::string& to, const std::string& text) {
    to.assign(text, 0, MarketWindow::MaxTextLength);
}

} // namespace

void MarketWindow::ClearItems() {
    // A page mostly follows one of the same size: its items are made anew, not allocated.
    for (ItemRow& row : itemRows)
        if (row.item && spareItems.size() < MaxItemRows)
            spareItems.push_back(std::move(row.item));
    itemRows.clear();
}

std::unique_ptr<Thing> MarketWindow::TakeItem(uint32_t now) {
    if (spareItems.empty())
        return std::make_unique<Thing>();
    std::unique_ptr<Thing> item = std::move(spareItems.back());
    spareItems.pop_back();
    item->Recycle(now);
    return item;
}

void MarketWindow::AddItem(std::unique_ptr<Thing> item, uint32_t offerId, const std::string& text, float price,
                           int value, bool sell) {
    if (itemRows.size() >= MaxItemRows)
        return;
    ItemRow& row = itemRows.emplace_back();
    row.item = std::move(item);
    row.offerId = offerId;
    AssignCut(row.text, text);
    row.price = price;
    row.value = value;
    row.sell = sell;
}

void MarketWindow::AddOffer(const MarketOffer& offer) {
    if (offers.size() >= MaxOffers)
        return;
    MarketOffer& kept = offers.emplace_back();
    kept.id = offer.id;
    AssignCut(kept.first, offer.first);
    AssignCut(kept.second, offer.second);
    kept.price = offer.price;
    kept.value = offer.value;
}

void MarketWindow::AddItemChoice(const MarketItemChoice& choice) {
    if (itemChoices.size() >= MaxItemChoices)
        return;
    MarketItemChoice& kept = itemChoices.emplace_back();
    kept.itemId = choice.itemId;
    AssignCut(kept.name, choice.name);
}
