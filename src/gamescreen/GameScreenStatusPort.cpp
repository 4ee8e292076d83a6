// The game screen's side of the player status and guidance messages: the party, the people
// window, the minimap markers and the tutorial steps (the action list goes to the dialogs,
// GameScreen.cpp).
#include "gamescreen/GameScreen.h"

#include "gamescreen/TutorialOverlay.h"
#include "stores/MinimapStore.h"
#include "panels/Friends.h"
#include "panels/Party.h"
#include "panels/PartyInvite.h"

void GameScreen::LeaveParty() {
    if (!party)
        return;
    party->Clear();
    party->SetShown(false);
}

void GameScreen::SetParty(const std::vector<PartyMember>& members, const PartySharing& sharing) {
    if (party) {
        party->Clear();
        for (const PartyMember& member : members)
            party->AddOrUpdateMember(member);
        party->SetShown(true);
        party->SetExperienceSharing(sharing);
        party->FitToMembers();
    }
    if (partyInvite)
        partyInvite->Clear();
}

void GameScreen::SetPeople(bool clear, const std::vector<FriendEntry>& entries) {
    if (friends)
        friends->Apply(clear, entries);
}

void GameScreen::ClearQuestMarkers() {
    minimapStore->ClearQuestMarkers();
}

void GameScreen::AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) {
    minimapStore->AddQuestMarker(x, y, z, text, valueA, valueB);
}

void GameScreen::AddCluster(const MinimapCluster& marker) {
    minimapStore->AddCluster(marker);
}

void GameScreen::AddTutorialStep(const TutorialStep& step) {
    tutorialOverlay->AddStep(step);
}
