// The game screen's talents windows: the player's own talents (through their presenter), the
// talent library and the subclass library.
#include "dialogs/GameDialogs.h"

#include "dialogs/WindowToggle.h"
#include "dialogs/library_social/SubclassWindow.h"
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

// Makes and toggles the talents, talent library and subclass windows. The player's talents go
// through a presenter, while the other two are built inside ToggleWindow. The learnMore callbacks
// of both talents windows lead to ToggleSubclassWindow through this object, so CloseTalentsWindows
// must run while it still exists.
std::unique_ptr<TalentsWindowPresenter> GameDialogs::MakeTalentsPresenter() {
    TalentsWindowPresenter::Requests requests;
    if (Protocol* protocol = parts.protocol) {
        requests.saveLevels = [protocol](const TalentsWindow::Levels& levels) { protocol->SendTalentPoints(levels); };
        requests.reset = [protocol] { protocol->SendTalentsReset(); };
    }
    requests.confirm = parts.confirm;
    requests.learnMore = [this] { ToggleSubclassWindow(); };
    return std::make_unique<TalentsWindowPresenter>(*parts.gui, parts.player, parts.library, std::move(requests));
}

void GameDialogs::ToggleTalents() {
    talentsPresenter->Toggle();
}

void GameDialogs::ToggleTalentsLibrary() {
    ToggleWindow(*parts.gui, TalentsLibraryWindow::WindowId, [this]() -> GUIDialog* {
        TalentsWindow::Hooks hooks;
        // The only hook set here: unlike the presenter, the library gets no way to save or reset
        // levels.
        hooks.learnMore = [this] { ToggleSubclassWindow(); };
        return new TalentsLibraryWindow(parts.library, std::move(hooks));
    });
}

void GameDialogs::ToggleSubclassWindow() {
    // The id comes from SubclassDialog, and CloseTalentsWindows uses the same one; the two must
    // stay alike for the window to be found.
    ToggleWindow(*parts.gui, SubclassDialog::WindowId, [this]() -> GUIDialog* {
        return new SubclassWindow(parts.library, parts.player, parts.openWebPage);
    });
}

void GameDialogs::CloseTalentsWindows() {
    for (int id : {TalentsWindowPresenter::WindowId, TalentsLibraryWindow::WindowId, SubclassDialog::WindowId})
        RemoveOpenWindow(*parts.gui, id);
}
