/*
 * Answers the action bar's questions from the running game screen and hands its requests on to it.
 * Only a reference to the screen is held, so each answer is read afresh and the screen must
 * outlive this object. The columns and the map are used without a check and must exist before the
 * methods that read them are called, while the party may be absent. Server lines go to the
 * ChatSystem instance instead of the screen.
 */
#include "gamescreen/ActionboxScreen.h"

#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "panels/Party.h"
#include "panels/SideColumn.h"
#include "world/Creature.h"
#include "world/Map.h"

namespace {

// Creature flag of player characters.
constexpr uint32_t PlayerFlag = 0x40;

} // namespace

int ActionboxScreen::LeftColumnWidth() {
    return screen.leftColumn->GetWidth();
}

int ActionboxScreen::RightColumnWidth() {
    return screen.rightColumn->GetWidth();
}

int ActionboxScreen::ChatAreaHeight() {
    return screen.chatPanelHeight;
}

void ActionboxScreen::UpdateScreenLayout() {
    screen.UpdateLayout();
}

bool ActionboxScreen::ShowsBeginnerHints() {
    return screen.ShowsBeginnerHints();
}

// The map holds 0 as its target when nothing is attacked.
bool ActionboxScreen::HasAttackTarget() {
    return screen.map->attackTarget != 0;
}

Protocol* ActionboxScreen::GetProtocol() {
    return screen.protocol;
}

const ActionRecord* ActionboxScreen::FindAction(int id) {
    return screen.FindAction(id);
}

void ActionboxScreen::LootAllBodies() {
    screen.RefreshContainers();
}

void ActionboxScreen::SetEditedSlot(int bar, int slot) {
    screen.SetEditedActionSlot(bar, slot);
}

void ActionboxScreen::ChangeHotkey(KeybindAction* action) {
    screen.OpenHotkeyOptions(action);
}

std::string ActionboxScreen::PlayerName() {
    return screen.GetPlayerName();
}

std::vector<std::string> ActionboxScreen::PlayersOnMap() {
    std::vector<std::string> names;
    screen.map->ForEachCreature([&](const Creature& creature) {
        // Tests one bit, so other flags do not matter: 0x41 passes, 0x01 does not.
        if (creature.GetCreatureFlags() & PlayerFlag)
            names.push_back(creature.GetName());
    });
    return names;
}

std::vector<std::string> ActionboxScreen::PartyMembers() {
    std::vector<std::string> names;
    // Without a party the list stays empty, which callers cannot tell from a party with no
    // members.
    if (screen.party)
        for (const PartyMember& member : screen.party->members)
            names.push_back(member.name);
    return names;
}

void ActionboxScreen::ShowServerLine(const std::string& text) {
    ChatSystem::Instance()->AddServerLine(text);
}
