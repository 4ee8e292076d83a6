// The premium shop and the noble coin window as the game screen's dialogs make and open them.
#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "gamescreen/GameScreen.h"
#include "protocol/Protocol.h"

// Builds the premium shop and opens it on request. Purchases leave through the protocol and stay
// unset without one, while links and confirmations use the screen's own callbacks. The coin dialog
// is passed by reference, so it must be made before the shop.
std::unique_ptr<PremiumShopDialog> GameDialogs::MakePremiumShop(const GameDialogParts& parts, NobleCoinDialog& coins) {
    PremiumShopDialog::Requests requests;
    if (Protocol* protocol = parts.protocol)
        requests.buy = [protocol](uint32_t offer) { protocol->SendPremiumShopBuy(offer); };
    requests.openWebPage = parts.openWebPage;
    requests.isGameLink = [](const std::string& text) { return GameScreen::FindLink(text); };
    requests.confirm = parts.confirm;
    return std::make_unique<PremiumShopDialog>(*parts.window, parts.premiumShop, coins, std::move(requests));
}

void GameDialogs::OpenPremiumShop(bool premium) {
    // The flag is passed on unchanged, and without a shop the call does nothing.
    if (premiumShopDialog)
        premiumShopDialog->OpenWindow(premium);
}
