#pragma once
#include "gui/GUIDialog.h"

class LibraryStore;

// The "Pet Library" (GUI id 378). So far its smallest form, the titled window; its pet list and
// its Summon or Purchase button come with the dialog.
class PetShopDialog : public GUIDialog {
public:
    static constexpr int WindowId = 378;
    static constexpr int Width = 300;
    static constexpr int Height = 407;

    explicit PetShopDialog(LibraryStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
        SetTitle("Pet Library");
    }
};
