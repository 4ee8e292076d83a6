#pragma once
#include "gui/GUIDialog.h"

#include <string>

class GUITextbox;
class PlayerStore;

// The "Item Library" (GUI id 395). So far its titled window and its information box, which shows
// the server's text on the item looked at; its categories, search, item list and loot switch come
// with the window.
class ItemLibraryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 395;
    static constexpr int Width = 860;
    static constexpr int Height = 520;
    static constexpr const char* NothingText = "You are looking at nothing.";

    explicit ItemLibraryWindow(PlayerStore&);

    // The server's text on the item looked at (an "_Item" chat message) replaces the information
    // box's text.
    void TradeInfoText(const std::string& text);
    std::string GetInformationText() const;

    // The item type the library shows; 0 for none.
    void ShowItem(int itemId) { shownItem = itemId; }
    int GetShownItem() const { return shownItem; }

private:
    GUITextbox* information = nullptr;
    int shownItem = 0;
};
