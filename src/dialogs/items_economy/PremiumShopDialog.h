#pragma once

class KGUI;
class NobleCoinDialog;
class PremiumShopStore;

// The "Premium Shop" (GUI id 338). So far its smallest form, the titled window; its two stores,
// offers and buttons come with the dialog.
class PremiumShopDialog {
public:
    static constexpr int WindowId = 338;
    static constexpr int Width = 480;
    static constexpr int Height = 520;

    PremiumShopDialog(KGUI& gui, PremiumShopStore& store, NobleCoinDialog&) : gui(gui), store(store) {}
    // Builds the window, centred, unless it is open; in every case asks the store to fetch the
    // shop.
    void OpenWindow();
    // Queues the window for removal when it is open; the chat line gets the keyboard.
    void Close();

private:
    KGUI& gui;
    PremiumShopStore& store;
};
