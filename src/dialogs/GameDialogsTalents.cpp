// The game screen's talents windows: the player's own talents (through their presenter), the
// talent library and the subclass library.
#include "dialogs/GameDialogs.h"

#include "dialogs/library_social/SubclassWindow.h"
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

namespace {

// Removes the window at once when it is open; true when it was.
// A window whose close is queued goes first, so that it is opened anew.
bool RemoveOpenWindow(KGUI& gui, int id) {
    gui.FinishRemoval(id);
    GUIControl* open = gui.FindWindow(id);
    if (!open)
        return false;
    gui.RemoveControl(open, true);
    return true;
}

} // namespace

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
    if (RemoveOpenWindow(*parts.gui, TalentsLibraryWindow::WindowId))
        return;
    TalentsWindow::Hooks hooks;
    hooks.learnMore = [this] { ToggleSubclassWindow(); };
    auto* window = new TalentsLibraryWindow(parts.library, std::move(hooks));
    parts.gui->AddControl(window, true);
    window->CenterOnScreen();
}

void GameDialogs::ToggleSubclassWindow() {
    if (RemoveOpenWindow(*parts.gui, SubclassDialog::WindowId))
        return;
    auto* window = new SubclassWindow(parts.library, parts.player, parts.openWebPage);
    parts.gui->AddControl(window, true);
    window->CenterOnScreen();
}

void GameDialogs::CloseTalentsWindows() {
    for (int id : {TalentsWindowPresenter::WindowId, TalentsLibraryWindow::WindowId, SubclassDialog::WindowId})
        RemoveOpenWindow(*parts.gui, id);
}
