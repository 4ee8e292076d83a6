#include "dialogs/items_economy/MarketWindow.h"

namespace {

std::string Cut(std::string text) {
    if (text.size() > MarketWindow::MaxTextLength)
        text.resize(MarketWindow::MaxTextLength);
    return text;
}

} // namespace

void MarketWindow::AddItem(std::unique_ptr<Thing> item, uint32_t offerId, std::string text, float price, int value,
                           bool sell) {
    if (itemRows.size() >= MaxItemRows)
        return;
    itemRows.push_back({std::move(item), offerId, Cut(std::move(text)), price, value, sell});
}

void MarketWindow::AddOffer(MarketOffer offer) {
    if (offers.size() >= MaxOffers)
        return;
    offer.first = Cut(std::move(offer.first));
    offer.second = Cut(std::move(offer.second));
    offers.push_back(std::move(offer));
}

void MarketWindow::AddItemChoice(MarketItemChoice choice) {
    if (itemChoices.size() >= MaxItemChoices)
        return;
    choice.name = Cut(std::move(choice.name));
    itemChoices.push_back(std::move(choice));
}
