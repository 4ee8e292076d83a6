#pragma once
#include "world/Creature.h"

#include <cstdint>
#include <random>

class Map;

// The player's part of the map: the own creature, the origin of the tile window (own x - 13,
// own y - 7) and the client-side walking. The map owns it and clears the creature before
// deleting it.
class LocalPlayer {
public:
    static constexpr int OriginColumn = 13;
    static constexpr int OriginRow = 7;
    static constexpr const char* BlockedText = "You can not move there.";

    explicit LocalPlayer(Map& map);

    // Own x - 13; without an own creature the map's own creature id is looked up first, and
    // without one the fallback x. Inline, as every square lookup asks for the origin.
    int GetOriginX() { return FindCreature() ? creature->GetPosition().x - OriginColumn : x; }
    // Own y - 7, or the fallback y; looked up as GetOriginX does, so that the two halves of one
    // square agree whichever is asked first.
    int GetOriginY() { return FindCreature() ? creature->GetPosition().y - OriginRow : y; }
    // Own floor, or 7.
    int GetFloor() const;
    void GetWalkOffset(int& dx, int& dy, int tileSize) const;
    Creature* GetCreature() const { return creature; }
    // The own creature; without one the map's own creature id is looked up first.
    Creature* FindCreature() {
        if (creature || (ownCreatureId == missedId && creatureAdditions == missedAfter))
            return creature;
        return LookUpCreature();
    }
    // Also names the window after the creature.
    void SetCreature(Creature* value);

    // A step (or with turnOnly a turn) asked by a key or a click; see the source for when it is
    // dropped.
    void Walk(int direction, bool turnOnly);
    // South, west, north, east in turn; a diagonal turns to south.
    void TurnRight();
    void TurnLeft();

    // Fallback origin, set by the full-map message.
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 7;
    // The last map area's flag: the player stands in a protection area, where the own creature's
    // step test ignores creatures on the target square.
    bool passThrough = false;
    std::mt19937 random;

private:
    Creature* LookUpCreature();

    Map& map;
    // The map's own creature id and count of creature additions, which FindCreature watches.
    const uint32_t& ownCreatureId;
    const uint64_t& creatureAdditions;
    Creature* creature = nullptr;
    // The own creature id last looked up in vain, and the map's creature additions then: every
    // square lookup asks for the origin, so a missing own creature is looked for again only
    // once the id changed or a creature came.
    uint32_t missedId = 0;
    uint64_t missedAfter = UINT64_MAX;
};
