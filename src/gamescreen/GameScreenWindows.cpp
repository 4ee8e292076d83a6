// The game screen's analyzer windows that the key bindings reach, shown or hidden, a session
// asked for.
#include "gamescreen/GameScreen.h"

#include "gui/GUIDialog.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"

namespace {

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

void GameScreen::ToggleHuntAnalyzer() {
    if (ToggleShown(huntAnalyzerWindow) && !playerStore->huntSession && protocol)
        protocol->SendHuntAnalyzerStart();
}

void GameScreen::TogglePartyAnalyzer() {
    bool inParty = party && party->HasParty();
    if (ToggleShown(partyAnalyzerWindow) && !playerStore->partySession && inParty && protocol)
        protocol->SendPartyAnalyzerStart();
}
