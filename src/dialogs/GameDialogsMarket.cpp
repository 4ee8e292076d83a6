// The market window as the game screen's dialogs make it: its requests go to the game connection.
#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/MarketWindow.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/Map.h"

namespace {

// The has-place byte of a sale into a buy offer.
constexpr int WithoutPlace = 0;
constexpr int WithPlace = 1;

} // namespace

// The lambdas copy pointers to the protocol and the map, so both must outlive the window. Without
// a protocol the trading requests stay unset, but the player name and status callbacks are still
// filled in.
std::unique_ptr<MarketWindow> GameDialogs::MakeMarketWindow(const GameDialogParts& parts) {
    MarketWindow::Requests requests;
    if (Protocol* protocol = parts.protocol) {
        requests.refresh = [protocol] { protocol->SendMarketOpcode42(); };
        requests.buy = [protocol](uint32_t offer, int item, uint32_t amount) {
            protocol->SendMarketBuyOffer(offer, item, amount);
        };
        requests.sell = [protocol](uint32_t offer, int item, uint32_t amount, const Position* from) {
            // A null place is sent as 0 with the filler position 0, 0, 0. A place such as 100,
            // 200, 7 is sent as 1 with a copy of that position, so the pointer is needed only
            // during the call.
            protocol->SendMarketSellOffer(offer, item, amount, from ? WithPlace : WithoutPlace,
                                          from ? *from : Position{0, 0, 0});
        };
        requests.createSellOffer = [protocol](const Thing& item, float price, uint32_t amount) {
            protocol->SendMarketTradeSub1(item, price, amount);
        };
        requests.createBuyOffer = [protocol](int item, float price, uint32_t amount, int leastRarity) {
            protocol->SendMarketTradeSub0(item, price, amount, leastRarity);
        };
        requests.offerMarked = [protocol](int item, const std::string& player) {
            // The cast keeps ordinary ids as they are, but a negative one would wrap: -1 becomes
            // 4294967295.
            protocol->SendMarketOpcode45(static_cast<uint32_t>(item), player);
        };
        requests.withdraw = [protocol](uint32_t offer) { protocol->SendMarketOpcode46(offer); };
    }
    Map* map = &parts.map;
    requests.playerName = [map] {
        // Looked up on each call, so the name follows the current creature and is empty while
        // there is none.
        const Creature* own = map->GetLocalPlayer().GetCreature();
        return own ? own->GetName() : std::string();
    };
    requests.showStatus = parts.showStatus;
    return std::make_unique<MarketWindow>(*parts.window, std::move(requests));
}

void GameDialogs::RightPressMarket(int x, int y) {
    // A press outside the window, or without a market, is ignored.
    if (marketWindow && marketWindow->ContainsPoint(x, y))
        marketWindow->OnOfferClick(x, y);
}
