#pragma once
#include "stores/PremiumShopStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIDialog;
class GUISelect;
class KGUI;
class KWindow;
class NobleCoinDialog;

// The "Premium Shop" window: the premium shop store's offers on two tabs by the currency they
// cost (premium cards, noble coins), the player's balance of it, buying an offer after a
// confirmation, and a button that gets more of the currency (the account shop's web page, or the
// noble coin window). It follows the store through its change signal while the game screen
// lives; each opening asks the server for fresh shop data. Main thread only.
class PremiumShopDialog {
public:
    static constexpr int WindowId = 338;
    static constexpr int ListId = 339;
    static constexpr int BuyId = 340;
    static constexpr int CloseId = 341;
    static constexpr int TabsId = 361;
    static constexpr int MoreId = 362;

    enum Store { PremiumStore = 0, NobleStore = 1 };

    struct Requests {
        std::function<void(uint32_t offerId)> buy;
        std::function<void(const std::string& address)> openWebPage;
        // Whether a text is a link to the game's own web sites.
        std::function<bool(const std::string& text)> isGameLink;
        // The action runs once the player confirms.
        std::function<void(const std::string& title, const std::string& text, std::function<void()> action)> confirm;
    };

    PremiumShopDialog(KWindow& window, PremiumShopStore& store, NobleCoinDialog& nobleCoins, Requests requests);
    ~PremiumShopDialog();
    PremiumShopDialog(const PremiumShopDialog&) = delete;
    PremiumShopDialog& operator=(const PremiumShopDialog&) = delete;

    // Builds the window unless it is open, shows the premium or the noble store and asks the
    // server for the shop.
    void OpenWindow(bool premium);
    void Close();
    bool IsOpen() const;
    void SelectStore(int shown);
    // Buy, Enter or a double click: the selected offer's web page when its link leads to the game's
    // own sites (nothing when that address is not plain), else its purchase once confirmed.
    void Buy();
    // "Buy Cards" or "Exchange Coins".
    void GetMore();

    // "Premium Card", "Noble Coin", else empty.
    static std::string CurrencyName(int currency);

    int GetStore() const { return store; }
    const std::vector<PremiumShopOffer>& GetShownOffers() const { return shown; }
    // The offer a confirmation buys; one for the whole shop.
    uint32_t GetPendingOffer() const { return pendingOffer; }

private:
    GUISelect* List() const;
    void Refill();
    void Draw(GUIDialog& dialog);

    KWindow& window;
    KGUI& gui;
    PremiumShopStore& shop;
    NobleCoinDialog& nobleCoins;
    Requests requests;
    uint32_t premiumCards = 0;
    uint32_t nobleCoinCount = 0;
    int store = PremiumStore;
    std::vector<PremiumShopOffer> shown;
    uint32_t pendingOffer = 0;
    std::unique_ptr<SignalConnection> connection;
    // Expires with this object, so that a hook of a window outliving it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
