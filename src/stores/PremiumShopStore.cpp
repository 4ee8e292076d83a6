/*
 * Passes shop requests on when there is something to send them through, and replaces the held
 * offers and balances together with a single emit.
 */
#include "stores/PremiumShopStore.h"

#include "stores/StoreRequests.h"

#include <tuple>

void PremiumShopStore::RequestShop() {
    if (requests)
        requests->SendPremiumShopRequest();
}

void PremiumShopStore::BuyNobleCoins(int count) {
    if (requests)
        requests->SendLibraryOpcode75(count);
}

void PremiumShopStore::Set(std::vector<PremiumShopOffer> newOffers, uint32_t cards, uint32_t coins, uint64_t newGold,
                           uint32_t price) {
    // Cut before the comparison: an uncut list of 300 would never equal the 255 held and would
    // emit each time.
    if (newOffers.size() > MaxOffers)
        newOffers.resize(MaxOffers);
    if (std::tie(offers, premiumCards, nobleCoins, gold, nobleCoinPrice) ==
        std::tie(newOffers, cards, coins, newGold, price))
        return;
    offers = std::move(newOffers);
    premiumCards = cards;
    nobleCoins = coins;
    gold = newGold;
    nobleCoinPrice = price;
    changed.Emit();
}
