#pragma once
#include "protocol/ItemDetails.h"

#include <cstdint>
#include <string>
#include <vector>

// A screen effect as the server orders it: the kind, how long it runs and after what delay, in
// milliseconds, and its texts (at most 255, as one message gives them).
struct ScreenEffectRequest {
    int type = 0;
    uint32_t duration = 0;
    uint32_t delay = 0;
    std::vector<std::string> parameters;
};

// An item the NPC sell window lists: its type id and details.
struct ShopTradeItem {
    uint16_t itemId = 0;
    ItemDetails details;
};
