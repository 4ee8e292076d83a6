#pragma once
#include "panels/ActionboxHost.h"

class GameScreen;

// The action bar's view of the running game screen: its columns and chat area, the map's
// players, the party, the spell list of the action window and the connection.
class ActionboxScreen : public ActionboxHost {
public:
    explicit ActionboxScreen(GameScreen& screen) : screen(screen) {}

    int LeftColumnWidth() override;
    int RightColumnWidth() override;
    int ChatAreaHeight() override;
    void UpdateScreenLayout() override;
    bool ShowsBeginnerHints() override;
    bool HasAttackTarget() override;
    Protocol* GetProtocol() override;
    const ActionRecord* FindAction(int id) override;
    void LootAllBodies() override;
    void SetEditedSlot(int bar, int slot) override;
    void ChangeHotkey(KeybindAction* action) override;
    std::string PlayerName() override;
    std::vector<std::string> PlayersOnMap() override;
    std::vector<std::string> PartyMembers() override;
    void ShowServerLine(const std::string& text) override;

private:
    GameScreen& screen;
};
