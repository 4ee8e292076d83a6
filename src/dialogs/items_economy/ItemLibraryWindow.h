#pragma once
#include "gui/GUIDialog.h"

class PlayerStore;

// The "Item Library" (GUI id 395). So far its smallest form, the titled window; its categories,
// search, item details and buttons come with the window.
class ItemLibraryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 395;
    static constexpr int Width = 860;
    static constexpr int Height = 520;

    explicit ItemLibraryWindow(PlayerStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
        SetTitle("Item Library");
    }
};
