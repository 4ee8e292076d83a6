#pragma once

class NobleCoinDialog;
class PremiumShopStore;

// The premium shop window. Its window comes with the dialog; until then it opens none.
class PremiumShopDialog {
public:
    PremiumShopDialog(PremiumShopStore&, NobleCoinDialog&) {}
    // Removes its window when it is open.
    void Close() {}
};
