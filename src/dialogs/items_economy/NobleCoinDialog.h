#pragma once
#include <cstdint>
#include <memory>

class GUIDialog;
class KGUI;
class KWindow;
class PremiumShopStore;

// The "Buy Noble Coins" window: gold exchanged for noble coins at the price the server
// publishes. It shows the price, how many coins the player's gold pays for and the total of the
// typed amount, and buys 1 to MaxAmount coins through the premium shop store. Its figures follow
// the store every frame. Main thread only.
class NobleCoinDialog {
public:
    static constexpr int WindowId = 363;
    static constexpr int AmountId = 364;
    static constexpr int BuyId = 365;
    static constexpr int CancelId = 366;
    static constexpr int MaxAmount = 10'000;
    // What ReadAmount gives for a text that is not all decimal digits.
    static constexpr int64_t InvalidAmount = -1;

    NobleCoinDialog(KWindow& window, PremiumShopStore& store);
    ~NobleCoinDialog();
    NobleCoinDialog(const NobleCoinDialog&) = delete;
    NobleCoinDialog& operator=(const NobleCoinDialog&) = delete;

    // Builds the window unless it is open (and then asks for fresh shop data); the amount box
    // gets the keyboard and "Buy" is the Enter button.
    void OpenWindow();
    void Close();
    bool IsOpen() const;
    // The amount box's decimal value (an empty text gives 0); InvalidAmount without the box or
    // with any other character in it.
    int64_t ReadAmount() const;
    // Buys the typed amount when it is 1 to MaxAmount, and closes the window.
    void Buy();

private:
    void Draw(GUIDialog& dialog);

    KWindow& window;
    KGUI& gui;
    PremiumShopStore& store;
    // Expires with this object, so that a hook of a window outliving it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
