#pragma once
#include "stores/ChangeSignal.h"

#include <cstdint>
#include <string>
#include <vector>

class StoreRequests;

// One offer of the premium shop.
struct PremiumShopOffer {
    // False pays in premium cards, true in noble coins.
    bool currency = false;
    // Sent back when the player buys the offer.
    uint8_t offerId = 0;
    uint32_t picture = 0;
    uint16_t price = 0;
    std::string name;
    std::string secondText;
    // When not empty the offer opens this web page instead of being bought.
    std::string link;

    bool operator==(const PremiumShopOffer&) const = default;
};

// The premium shop's offers and the player's balances, sent by the server on request.
// Main thread only.
//
// Bound: the server sends at most 255 offers (a count byte); Set keeps no more than MaxOffers.
class PremiumShopStore {
public:
    static constexpr size_t MaxOffers = 255;

    explicit PremiumShopStore(StoreRequests* requests) : requests(requests) {}

    // Asks the server for the shop (client opcode 59).
    void RequestShop();
    // Buys noble coins (client opcode 75).
    void BuyNobleCoins(int count);
    // Replaces the offers and balances; emits when anything changed.
    void Set(std::vector<PremiumShopOffer> newOffers, uint32_t cards, uint32_t coins, uint64_t newGold,
             uint32_t price);

    const std::vector<PremiumShopOffer>& GetOffers() const { return offers; }
    uint32_t GetPremiumCards() const { return premiumCards; }
    uint32_t GetNobleCoins() const { return nobleCoins; }
    uint64_t GetGold() const { return gold; }
    uint32_t GetNobleCoinPrice() const { return nobleCoinPrice; }

    ChangeSignal changed;

private:
    std::vector<PremiumShopOffer> offers;
    uint32_t premiumCards = 0;
    uint32_t nobleCoins = 0;
    uint64_t gold = 0;
    uint32_t nobleCoinPrice = 0;
    // Not owned; null sends nothing.
    StoreRequests* requests;
};
