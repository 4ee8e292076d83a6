#pragma once
#include "protocol/ItemDetails.h"
#include "world/Outfit.h"
#include "world/Position.h"

#include <cstdint>
#include <string>
#include <vector>

// The records of the market, house, loot, summon and outfit messages as they are read, before
// the windows that show them take them. The protocol keeps them from one message to the next for
// their room. Counts on the wire are bounded by the message itself; the windows that keep adding
// rows state their own bounds.

// One row of a market page: an offer with its item.
struct MarketItemRow {
    uint32_t offerId = 0;
    int value = 0;
    bool sell = false;
    float price = 0;
    std::string text;
    uint16_t itemId = 0;
    // Only when the row carries them; details stays as the last row that had them left it.
    bool hasDetails = false;
    ItemDetails details;
    uint32_t count = 0;
};

// A market page: a new one frees the rows shown, keeps the bank balance and opens the window.
struct MarketItemsPage {
    // Pages read from the same bytes as the page before share a serial, so that a window still
    // showing that page need not fill its rows again; 0 tells nothing.
    uint64_t serial = 0;
    bool newPage = false;
    uint64_t bankBalance = 0;
    std::vector<MarketItemRow> rows;
};

// A past trade of the market history; time is seconds since 1970 UTC, negative when the server's
// time did not fit.
struct MarketHistoryEntry {
    int64_t time = 0;
    std::string itemName;
    std::string seller;
    float price = 0;
    uint32_t count = 0;
};

// An item a buy offer may ask for.
struct MarketItemChoice {
    uint16_t itemId = 0;
    std::string name;
};

// A house on auction; the window keeps its three values with their time of arrival. They come
// as u32 and are ints: seconds left of 2^31 or more read negative, so the auction is over.
struct HouseAuction {
    uint32_t id = 0;
    std::string name;
    std::string text;
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    bool operator==(const HouseAuction&) const = default;
};

struct HouseInvitee {
    std::string name;
    bool subOwner = false;
};

struct HouseTilePermission {
    std::string name;
    int permission = 0;
};

struct HouseDecoration {
    uint32_t id = 0;
    std::string first;
    std::string second;
};

// The player's house as the house management window shows it.
struct HouseManagement {
    std::string name;
    Position position{0, 0, 0};
    int role = 0;
    // Bits 0x1, 0x2 and 0x4 are read by the window.
    int flags = 0;
    std::vector<HouseInvitee> invitees;
    std::vector<HouseTilePermission> tilePermissions;
    std::vector<HouseDecoration> decorations;
};

// One reward of the loot dialog.
struct LootReward {
    uint32_t first = 0;
    uint16_t second = 0;
    std::string name;
};

// The loot dialog's title, text and rewards.
struct LootDialogRecord {
    std::string title;
    std::string text;
    std::vector<LootReward> rewards;
};

// A monster the summon dialog offers, with its mana cost.
struct SummonEntry {
    std::string monster;
    int mana = 0;
};

// A look the outfit window offers. Kind is 0 to 4; extra only for outfits.
struct OutfitChoice {
    uint32_t id = 0;
    uint16_t value = 0;
    uint8_t extra = 0;
    int kind = 0;
};

struct OutfitChoices {
    std::vector<OutfitChoice> outfits;
    std::vector<OutfitChoice> hairStyles;
    std::vector<OutfitChoice> beards;
    bool flag = false;
};
