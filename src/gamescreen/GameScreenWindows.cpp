// The game screen's window openers that the key bindings reach:
//   ToggleBestiary, ToggleItemLibrary   a window made and centred, or the open one removed
//   ToggleTalents, ToggleQuestLog       the talents presenter's window, the quest log
//   OpenReportDialog                    the report window, unless it is open
#include "gamescreen/GameScreen.h"

#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

#include <functional>

namespace {

// The open window of that id is removed at once; else the one made is added on top and centred.
void Toggle(KGUI& gui, int id, const std::function<GUIDialog*()>& make) {
    if (GUIControl* open = gui.FindControl(id)) {
        gui.RemoveControl(open, true);
        return;
    }
    GUIDialog* window = make();
    gui.AddControl(window, true);
    window->CenterOnScreen();
}

} // namespace

void GameScreen::ToggleBestiary() {
    Toggle(*gui, BestiaryWindow::WindowId, [this] { return new BestiaryWindow(*libraryStore, *premiumShopStore); });
}

void GameScreen::ToggleItemLibrary() {
    Toggle(*gui, ItemLibraryWindow::WindowId, [this] { return new ItemLibraryWindow(*playerStore); });
}

void GameScreen::ToggleTalents() {
    dialogs->talentsWindowPresenter->Toggle();
}

void GameScreen::ToggleQuestLog() {
    if (dialogs->questDialog) {
        std::unique_ptr<QuestDialog> open = std::move(dialogs->questDialog);
        open->Close();
        return;
    }
    dialogs->questDialog = std::make_unique<QuestDialog>(*questStore, *libraryStore, *minimapStore);
    dialogs->questDialog->OpenWindow();
}

void GameScreen::OpenReportDialog() {
    if (dialogs->reportDialog)
        return;
    dialogs->reportDialog = std::make_unique<ReportDialog>();
    dialogs->reportDialog->OpenWindow();
}
