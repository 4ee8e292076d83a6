#pragma once
#include "gui/GUIDialog.h"

class LibraryStore;
class PremiumShopStore;

// The bestiary (GUI id 375, untitled). So far its smallest form, the window itself; its header,
// monster cards and monster pages come with the window.
class BestiaryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 375;
    static constexpr int Width = 820;
    static constexpr int Height = 620;

    BestiaryWindow(LibraryStore&, PremiumShopStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
    }
};
