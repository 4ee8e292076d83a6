// The game screen's openers of the item library, the item editor and the spell library.
#include "dialogs/GameDialogs.h"

#include "dialogs/WindowToggle.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/ItemEditDialog.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

// Opens the item library, item editor and spell library. The item library has no member of its
// own: it is found in the GUI tree by WindowId each time, so callers must expect null while it is
// closed. The editor is built anew for each opening, while the spell library is a resident dialog
// that is simply opened.
ItemLibraryWindow* GameDialogs::FindItemLibraryWindow() const {
    return dynamic_cast<ItemLibraryWindow*>(parts.gui->FindWindow(ItemLibraryWindow::WindowId));
}

void GameDialogs::ToggleItemLibrary() {
    ToggleWindow(*parts.gui, ItemLibraryWindow::WindowId, [this]() -> GUIDialog* {
        ItemLibraryWindow::Requests requests;
        if (Protocol* protocol = parts.protocol) {
            requests.look = [protocol](Position at) { protocol->SendLook(at); };
            requests.switchLoot = [protocol](int itemId) { protocol->SendDetailsRequest(itemId); };
        }
        // Set even without a protocol, unlike the two requests above. The map is opened first
        // because its window is built on opening, and only then can it show the person.
        requests.showPerson = [this](const std::string& name) {
            minimapDialog->OpenWindow();
            minimapDialog->ShowPerson(name);
        };
        return new ItemLibraryWindow(parts.player, std::move(requests));
    });
}

void GameDialogs::ShowInItemLibrary(int itemId) {
    // A library closed this frame is gone before the item is shown: a new one shows it.
    parts.gui->FinishRemoval(ItemLibraryWindow::WindowId);
    // Toggling is done only when no library is found, since it would close an open one. The second
    // lookup is needed because the toggle does not hand back the new window.
    if (!FindItemLibraryWindow())
        ToggleItemLibrary();
    if (ItemLibraryWindow* library = FindItemLibraryWindow())
        library->ShowItem(itemId);
}

bool GameDialogs::ShowItemTradeInfo(const std::string& text) {
    ItemLibraryWindow* library = FindItemLibraryWindow();
    if (library)
        library->TradeInfoText(text);
    // False tells the caller that no library was open to take the text.
    return library != nullptr;
}

void GameDialogs::OpenItemEditDialog(Position at, const std::string& label, int iconSprite,
                                     const std::string& autoloot) {
    // An open editor is replaced, not reused, because the position, label, icon and autoloot text
    // are given only to the constructor.
    if (GUIControl* open = parts.gui->FindStayingWindow(ItemEditDialog::WindowId))
        parts.gui->RemoveControl(open, true);
    Protocol* protocol = parts.protocol;
    auto* dialog = new ItemEditDialog(at, label, iconSprite, autoloot,
                                      [protocol](Position bag, const std::string& text, const std::string& kind) {
                                          // The protocol is tested on sending, so the editor has a
                                          // handler even without a connection, and the edit then
                                          // goes nowhere.
                                          if (protocol)
                                              protocol->SendItemEdit(bag, text, kind);
                                      });
    parts.gui->AddControl(dialog, true);
    dialog->CenterOnScreen();
}

void GameDialogs::OpenSpellLibrary() {
    allSpellsWindow->OpenWindow();
}
