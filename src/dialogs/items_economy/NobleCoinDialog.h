#pragma once

class KWindow;
class PremiumShopStore;

// The noble coin window of the premium shop. Its window comes with the dialog; until then it opens
// none.
class NobleCoinDialog {
public:
    NobleCoinDialog(KWindow*, PremiumShopStore&) {}
    // Removes its window when it is open.
    void Close() {}
};
