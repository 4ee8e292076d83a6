#pragma once
#include "panels/WindowControls.h"
#include "protocol/EconomyRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KWindow;

// The "House Bidding" window: the houses on auction with their highest bid and bidder, the time
// left and the rent, and a bid of premium cards on the chosen one. Each server list replaces the
// houses (at most MaxHouses are kept); the time left counts from the moment a list arrived. Lives
// as long as the game screen; main thread only.
class HouseBiddingDialog {
public:
    static constexpr int WindowId = 162;
    static constexpr int BidId = 163;
    static constexpr int CloseId = 164;
    static constexpr int ListId = 165;
    static constexpr int AmountId = 166;
    static constexpr size_t MaxHouses = 1000;

    struct House {
        HouseAuction auction;
        // Seconds since 1970 when it arrived.
        int64_t receivedAt = 0;
    };

    struct Requests {
        std::function<void(uint32_t house, uint32_t bid)> bid;
    };

    // now: the wall clock in seconds since 1970.
    HouseBiddingDialog(KWindow& window, Requests requests, std::function<int64_t()> now);
    ~HouseBiddingDialog();
    HouseBiddingDialog(const HouseBiddingDialog&) = delete;
    HouseBiddingDialog& operator=(const HouseBiddingDialog&) = delete;

    // The houses become these, arrived now, those with the most time left first (ended auctions
    // last, in the server's order); an open window shows them at once.
    void SetHouses(const std::vector<HouseAuction>& list);
    // Builds the window unless it is open; canBid enables the bid button.
    void OpenWindow(bool canBid);
    // Removes the window and forgets the houses.
    void Close();
    // "Bid Premium Cards": the chosen house and the typed amount go to the server; the window closes.
    void Bid();

    bool IsOpen() const;
    const std::vector<House>& GetHouses() const { return houses; }
    // "2 hour(s) left", "59 minutes(s) left", "59 second(s) left", "Over", or "-" without a bidder.
    std::string TimeLeftText(const House& house) const;

private:
    void FillHouses();
    // Whether these are the houses kept, in their order.
    bool SameHouses(const std::vector<HouseAuction>& list) const;

    KWindow& window;
    Requests requests;
    std::function<int64_t()> now;
    std::vector<House> houses;
    // Whether the window's rows were made in the second the houses arrived: the same houses
    // arriving again would make the same rows.
    bool rowsMadeOnArrival = false;
    WindowControls controls{WindowId};
};
