#pragma once
#include "protocol/ActionRecord.h"
#include "protocol/Buff.h"
#include "protocol/ContainerContent.h"
#include "protocol/KillTask.h"
#include "protocol/FriendEntry.h"
#include "protocol/PartyRecords.h"
#include "protocol/PresentationRecords.h"
#include "protocol/TipMessage.h"
#include "protocol/TutorialStep.h"
#include "stores/MinimapMarkers.h"

#include <cstdint>
#include <string>
#include <vector>

class Animation;
class EconomyWindowPort;
class Map;
class WindowMessagePort;

// What the handlers ask of the game screen while the player is in the world: its map and
// animation list, and the changes of its windows that server messages make. The game screen
// implements it; the handlers never see a window.
class GameScreenPort {
public:
    virtual ~GameScreenPort() = default;
    virtual Map& GetMap() = 0;
    virtual Animation& GetAnimations() = 0;
    // The world fades in from now on (the world-entered message).
    virtual void StartFadeIn() = 0;
    // A floating text over the square (x, y) of the player's floor; kind 1 red, 2 white, 3
    // green, 4 blue.
    virtual void AddAnimatedText(int x, int y, int kind, const std::string& text) = 0;
    // A tip over the map, from now on. Takes the tip; what is left in `tip` is unspecified, for
    // the caller to fill again.
    virtual void AddTipMessage(TipMessage&& tip) = 0;
    // The click handler's interrupted walk goes on.
    virtual void ResumeWalk() = 0;
    // The lowest of the first container window slots that is empty; 0 when all are taken.
    virtual int FreeContainerWindowSlot() const = 0;
    // Refills the container window of the content's index when a use may name it, else opens a
    // window afresh. Takes the items' attributes; what is left in `content` is unspecified, for
    // the caller to fill again.
    virtual void OpenContainer(ContainerContent&& content) = 0;
    // The windows of the market, houses, loot rewards, summons and outfits.
    virtual EconomyWindowPort& GetEconomyWindows() = 0;
    // The task tracker replaces the task of the same id or appends it; or removes it.
    virtual void SetKillTask(const KillTask& task) = 0;
    virtual void RemoveKillTask(int id) = 0;
    // A screen effect over the map view; an unknown kind shows nothing. Takes the request's texts.
    virtual void StartScreenEffect(ScreenEffectRequest&& request) = 0;
    // The inventory's condition icons and the buff list become these.
    virtual void ReplaceConditionsAndBuffs(const std::vector<int>& conditions, const std::vector<Buff>& buffs) = 0;

    // The party window empties and hides: the player left the party.
    virtual void LeaveParty() = 0;
    // The party window shows these members (in order, one per name) and the sharing, and the
    // party invitation is dismissed.
    virtual void SetParty(const std::vector<PartyMember>& members, const PartySharing& sharing) = 0;
    // The action window's lists: emptied first when clear, then the actions appended; open shows
    // the "Select Action" window for the slot being edited.
    virtual void UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) = 0;

    // The minimap store's quest markers: emptied, or one appended (its text split at "|").
    virtual void ClearQuestMarkers() = 0;
    virtual void AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) = 0;
    // One more of the server's minimap markers.
    virtual void AddCluster(const MinimapCluster& marker) = 0;
    // The tutorial's pointer queues the step.
    virtual void AddTutorialStep(const TutorialStep& step) = 0;
    // The dialogs that window messages open and fill.
    virtual WindowMessagePort& GetWindowMessages() = 0;
    // Window messages that change the game screen itself. An index without a window, a
    // cooldown of id 0 and a missing window change nothing.
    virtual void CloseContainer(int index) = 0;
    virtual void SetCooldown(uint32_t action, int seconds) = 0;
    // 0 seconds ends the group's cooldown.
    virtual void SetGroupCooldown(uint32_t group, int seconds) = 0;
    // The action bar shows the group saved for this character.
    virtual void LoadActionGroups() = 0;
    // The banner shows the text with the sprite, in place of the one shown.
    virtual void QueueTutorialMessage(const std::string& text, int sprite) = 0;
    // The "House" side window's text.
    virtual void SetHouseInfo(const std::string& text) = 0;
    // The "Party Invite" side window shows who invited the player.
    virtual void ShowPartyInvite(const std::string& inviter) = 0;
    // The "People" window is emptied when clear is set, then takes the entries in order.
    virtual void SetPeople(bool clear, const std::vector<FriendEntry>& entries) = 0;
};
