#pragma once
#include "protocol/Buff.h"
#include "protocol/ContainerContent.h"
#include "protocol/TipMessage.h"

#include <string>
#include <vector>

class Animation;
class Map;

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
    // A tip over the map, from now on.
    virtual void AddTipMessage(TipMessage tip) = 0;
    // The click handler's interrupted walk goes on.
    virtual void ResumeWalk() = 0;
    // The lowest of the first container window slots that is empty; 0 when all are taken.
    virtual int FreeContainerWindowSlot() const = 0;
    // Refills the container window of the content's index when a use may name it, else opens a
    // window afresh.
    virtual void OpenContainer(ContainerContent content) = 0;
    // The inventory's condition icons and the buff list become these.
    virtual void ReplaceConditionsAndBuffs(const std::vector<int>& conditions, const std::vector<Buff>& buffs) = 0;
};
