// The game screen's window openers that the key bindings reach:
//   ToggleBestiary, ToggleItemLibrary   a window made and centred, or the open one removed
//   ToggleTalents, ToggleQuestLog       the talents presenter's window, the quest log
//   OpenReportDialog                    the report window, unless it is open
//   ToggleHuntAnalyzer, TogglePartyAnalyzer   the analyzers shown or hidden, a session asked for
#include "gamescreen/GameScreen.h"

#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "panels/PlayerStore.h"
#include "protocol/Protocol.h"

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

// Shows or hides the side window's dialog; true when it is shown now.
bool ToggleShown(const SideWindow* window) {
    GUIDialog* dialog = window ? window->GetDialog() : nullptr;
    if (!dialog)
        return false;
    bool show = dialog->HasFlag(GUIControlFlag::Hidden);
    dialog->SetFlag(GUIControlFlag::Hidden, !show);
    return show;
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

void GameScreen::ToggleHuntAnalyzer() {
    if (ToggleShown(huntAnalyzerWindow) && !playerStore->huntSessionPresent && protocol)
        protocol->SendHuntAnalyzerStart();
}

void GameScreen::TogglePartyAnalyzer() {
    bool inParty = party && party->HasParty();
    if (ToggleShown(partyAnalyzerWindow) && !playerStore->partySessionPresent && inParty && protocol)
        protocol->SendPartyAnalyzerStart();
}
