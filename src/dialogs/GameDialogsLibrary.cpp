// The game screen's openers of the bestiary, the pet library and the pet's edit window.
#include "dialogs/GameDialogs.h"

#include "dialogs/WindowToggle.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/PetEditDialog.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "engine/UnixTime.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"

namespace {

// The chat input line, which gets the keyboard back when the bestiary leaves its search box or
// goes.
constexpr int ChatLineId = 25;

} // namespace

void GameDialogs::ToggleBestiary() {
    KGUI* gui = parts.gui;
    auto focusChat = [gui] {
        if (auto* chat = gui->FindScreenControl<GUITextbox>(ChatLineId))
            gui->focus = chat;
    };
    // The bestiary that goes gives the keyboard to the chat line at once, as its "Close" does: a
    // call left for later would run after the player's next input and take back a focus given there.
    bool closed = ToggleWindow(*gui, BestiaryWindow::WindowId, [this, focusChat]() -> GUIDialog* {
        BestiaryWindow::Hooks hooks;
        Protocol* protocol = parts.protocol;
        if (protocol)
            hooks.page.loot.toggleLoot = [protocol](int itemId) { protocol->SendDetailsRequest(itemId); };
        PlayerStore& player = parts.player;
        hooks.page.loot.isOnLootList = [&player](int itemId) { return player.HasCondition(itemId); };
        hooks.page.loot.showInLibrary = [this](int itemId) { ShowInItemLibrary(itemId); };
        hooks.page.clock = parts.clock;
        hooks.page.unixSeconds = [] { return UnixTimeSeconds(); };
        hooks.showInMap = [this](const std::string& monster) {
            minimapDialog->OpenWindow();
            minimapDialog->ShowMonster(monster);
        };
        hooks.focusChat = focusChat;
        return new BestiaryWindow(parts.library, parts.premiumShop, parts.options, std::move(hooks));
    });
    if (closed)
        focusChat();
}

void GameDialogs::TogglePetShop() {
    ToggleWindow(*parts.gui, PetShopDialog::WindowId, [this]() -> GUIDialog* {
        PetShopDialog::Requests requests;
        if (Protocol* protocol = parts.protocol)
            requests.summon = [protocol](const std::string& petName) {
                protocol->SendPetShopSelect(petName);
            };
        requests.openWebPage = parts.openWebPage;
        return new PetShopDialog(parts.library, std::move(requests));
    });
}

void GameDialogs::OpenPetEdit(const std::string& petName) {
    KGUI& gui = *parts.gui;
    if (GUIControl* open = gui.FindWindow(PetEditDialog::WindowId))
        gui.RemoveControl(open, true);
    gui.FinishRemoval(PetEditDialog::WindowId);
    std::function<void(const std::string&)> talk;
    if (Protocol* protocol = parts.protocol)
        talk = [protocol](const std::string& text) { protocol->SendTalk(text, ""); };
    auto* dialog = new PetEditDialog(petName, std::move(talk));
    gui.AddControl(dialog, true);
    dialog->CenterOnScreen();
}
