#pragma once
class Protocol;

// The premium shop's offers and the player's cards and coins, asked of the server through the
// protocol. Its data comes with the premium shop.
class PremiumShopStore {
public:
    explicit PremiumShopStore(Protocol*) {}
};
