#pragma once
#include "protocol/EconomyRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The "House Bidding" window. Its window comes with the dialog; until then it keeps the houses
// on auction, each with the wall-clock time it arrived (the message replaces them all, so their
// number is bounded by one message).
class HouseBiddingDialog {
public:
    struct House {
        HouseAuction auction;
        // Milliseconds since 1970 when it arrived.
        int64_t receivedAt = 0;
    };

    // Removes its window when it is open.
    void Close() { open = false; }
    // Replaces the houses, all arrived at receivedAt, copying into the room the list keeps.
    void SetHouses(const std::vector<HouseAuction>& list, int64_t receivedAt) {
        houses.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            houses[i].auction = list[i];
            houses[i].receivedAt = receivedAt;
        }
    }
    // Opens the window unless it is open; canBid: the player may bid.
    void OpenWindow(bool canBid) {
        open = true;
        biddingAllowed = canBid;
    }

    std::vector<House> houses;
    bool biddingAllowed = false;
    bool open = false;
};
