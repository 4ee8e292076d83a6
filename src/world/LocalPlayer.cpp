/*
 * Keeps the player's own creature at hand and turns asked directions into turns and steps. A
 * lookup goes through the map by its own creature id, and a miss is remembered so that the search
 * is not repeated for nothing. Walk may first swap the direction for a random one, then drops a
 * step that comes too early, and last either turns or starts the step and tells the hooks. The
 * turn methods pick the next direction and hand it to Walk, so they pass the same checks.
 */
#include "world/LocalPlayer.h"

#include "engine/Clock.h"
#include "engine/KWindow.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <cmath>

namespace {

// Direction codes at or above this are no step and skip the step checks.
constexpr int FirstNonStep = 10;
// One step in this many (two draws of eight) goes a random way while confused.
constexpr int ConfusedDraws = 2;

// How long after a diagonal step's start no new step is taken, in ms: 2.5 steps of its time.
uint32_t DiagonalCooldown(float speed) {
    // At two squares per second a step takes 500 ms and the cooldown is 1250 ms.
    double squaresPerSecond = std::trunc(speed) / Creature::SpeedPerSquare;
    return static_cast<uint32_t>(1000.0 / squaresPerSecond * 2.5);
}

} // namespace

LocalPlayer::LocalPlayer(Map& map)
    : random(static_cast<uint32_t>(Clock::Now())), map(map), ownCreatureId(map.ownCreatureId),
      creatureAdditions(map.GetCreatureAdditions()) {}

Creature* LocalPlayer::LookUpCreature() {
    if (Creature* own = map.GetCreature(map.ownCreatureId)) {
        SetCreature(own);
    } else {
        missedId = map.ownCreatureId;
        missedAfter = map.GetCreatureAdditions();
    }
    return creature;
}

int LocalPlayer::GetFloor() const {
    return creature ? creature->GetPosition().z : 7;
}

void LocalPlayer::GetWalkOffset(int& dx, int& dy, int tileSize) const {
    if (creature)
        creature->GetWalkOffset(dx, dy, tileSize);
}

void LocalPlayer::SetCreature(Creature* value) {
    creature = value;
    if (creature && map.hooks.setWindowTitle)
        map.hooks.setWindowTitle("Talvrin Online (" + creature->GetName() + ")");
}

void LocalPlayer::Walk(int direction, bool turnOnly) {
    if (map.hooks.isConfused && map.hooks.isConfused()) {
        std::uniform_int_distribution<int> draw(DirectionSouth, DirectionSouthEast);
        // An independent second draw, so it may still give the direction asked for. It comes
        // before the turn branch and so scatters turns too.
        if (draw(random) <= ConfusedDraws)
            direction = draw(random);
    }
    if (!creature)
        return;
    if (direction < FirstNonStep) {
        // Comes before the checks below, so a key ends an automatic walk even when its own step is
        // then dropped.
        if (map.hooks.stopAutoWalk)
            map.hooks.stopAutoWalk();
        if (!creature->IsIdle() || creature->GetWalkProgress() < 1.0f)
            return;
        uint32_t diagonal = static_cast<uint32_t>(creature->GetDiagonalStepTime());
        uint32_t now = static_cast<uint32_t>(KWindow::GetTimeMs());
        // The unsigned difference stays right when the 32-bit time wraps; a start of 0 means no
        // cooldown.
        if (diagonal != 0 && now - diagonal < DiagonalCooldown(creature->GetSpeed()))
            return;
    }
    if (turnOnly) {
        int previous = creature->GetDirection();
        creature->SetDirection(direction);
        // Turning to the direction already faced sends nothing.
        if (creature->GetDirection() != previous && map.hooks.sendTurn)
            map.hooks.sendTurn(direction);
        return;
    }
    if (!IsDirection(direction))
        return;
    if (!creature->CanStep(direction)) {
        if (map.hooks.showStatus)
            map.hooks.showStatus(BlockedText);
        return;
    }
    if (map.hooks.closeBook)
        map.hooks.closeBook();
    // The step starts here at once, without waiting for an answer to the message.
    creature->SetDirection(direction);
    creature->StartWalk();
    if (map.hooks.sendWalkStep)
        map.hooks.sendWalkStep(direction);
}

void LocalPlayer::TurnRight() {
    if (!creature)
        return;
    int d = creature->GetDirection();
    Walk(d < DirectionEast ? d + 1 : DirectionSouth, true);
}

void LocalPlayer::TurnLeft() {
    if (!creature)
        return;
    int d = creature->GetDirection();
    Walk(d == DirectionSouth ? DirectionEast : d - 1, true);
}
