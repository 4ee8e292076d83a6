#pragma once
#include "protocol/ItemDetails.h"
#include "world/Position.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the window messages carry, read whole before any window sees it.

// The amount to buy from or sell to a trader.
struct TradeAmountOffer {
    uint16_t itemId = 0;
    // Gold for one item.
    uint32_t price = 0;
    // Gold when buying, the items carried when selling.
    uint64_t owned = 0;
    bool buying = false;
    // The item type's flag 0x800; false for an id without a type.
    bool flagged = false;
};

// One offer of a shop list.
struct ShopOffer {
    uint16_t itemId = 0;
    uint32_t value = 0;
    uint32_t price = 0;
    bool secondList = false;
    uint32_t inBag = 0;
    bool operator==(const ShopOffer&) const = default;
};

// A shop list keeps at most this many offers; those after are read and dropped.
inline constexpr int MaxShopOffers = 512;

// One item of a player trade offer.
struct PlayerTradeItem {
    uint16_t id = 0;
    ItemDetails details;
    int slotValue = 0;
};

// The state of a player trade: the three accept flags and both offers.
struct PlayerTradeState {
    // Each offer keeps at most this many items; those after are read and dropped.
    static constexpr int MaxItems = 100;

    std::array<bool, 3> accepted{};
    std::vector<PlayerTradeItem> own;
    std::vector<PlayerTradeItem> partner;
};

// A book to read or write.
struct BookRecord {
    bool editable = false;
    int value = 0;
    Position position;
    // Pages separated by "|".
    std::string text;
    int itemId = 0;
};

// The brewing progress.
struct BrewingState {
    bool active = false;
    int first = 0;
    int second = 0;
};
