#include "panels/BattleList.h"

#include "settings/Options.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"

#include <algorithm>
#include <cstdlib>

namespace BattleList {

namespace {

bool IsTrainingDoll(const std::string& name) {
    return std::any_of(std::begin(TrainingDolls), std::end(TrainingDolls),
                       [&name](const char* doll) { return name == doll; });
}

int64_t Distance(Position a, Position b) {
    return std::max({std::abs(int64_t{a.x} - b.x), std::abs(int64_t{a.y} - b.y), std::abs(int64_t{a.z} - b.z)});
}

} // namespace

std::vector<Creature*> Sorted(Map& map, const Options& options, int order, bool ascending, bool shiftHeld) {
    std::vector<Creature*> listed;
    const Creature* own = map.GetLocalPlayer().FindCreature();
    if (!own)
        return listed;
    Position from = own->GetPosition();
    int floor = map.GetLocalPlayer().GetFloor();
    map.ForEachCreature([&](Creature& creature) {
        Position at = creature.GetPosition();
        uint32_t flags = creature.GetCreatureFlags();
        if (&creature == own || at.z != floor || !(flags & CreatureFlag::Monster) || !map.IsSightClear(from, at) ||
            IsTrainingDoll(creature.GetName()))
            return;
        if (!shiftHeld && (options.IsBattleIgnored(creature.GetName()) || (flags & CreatureFlag::Unlisted)))
            return;
        listed.push_back(&creature);
    });
    // Stable, so that creatures of equal rank keep their places from frame to frame.
    if (order == ByDistance)
        std::stable_sort(listed.begin(), listed.end(), [from](const Creature* a, const Creature* b) {
            return Distance(a->GetPosition(), from) < Distance(b->GetPosition(), from);
        });
    else if (order == ByHealth)
        std::stable_sort(listed.begin(), listed.end(),
                         [](const Creature* a, const Creature* b) { return a->health < b->health; });
    if (!ascending)
        std::reverse(listed.begin(), listed.end());
    return listed;
}

} // namespace BattleList
