#pragma once
#include <vector>

class Creature;
class Map;
class Options;

// Who the battle list shows, and in which order: the creatures on the player's floor in clear
// sight that fight (creature flag Monster), but the own creature and the training dolls; the
// ones the player ignores in the battle options and those the server leaves unlisted only while
// Shift is held. Kept in id order, then ordered by distance or by health and turned round for
// descending. The map's creature index bounds the list (Map::MaxCreatures).
namespace BattleList {

inline constexpr int ByDistance = 0;
inline constexpr int ByHealth = 1;

// Names that are never listed, whatever the player holds.
inline constexpr const char* TrainingDolls[] = {"Home Training Doll", "Santa Training Doll"};

// Empty without an own creature. An order other than ByDistance and ByHealth keeps id order.
std::vector<Creature*> Sorted(Map& map, const Options& options, int order, bool ascending, bool shiftHeld);

} // namespace BattleList
