#pragma once
#include "stores/LibraryRecords.h"

#include <algorithm>
#include <cstdint>

// Where a monster stands in the bestiary: 0 locked, 1 unlocked, 2 familiar, 3 mastered. A kill
// count at a threshold has reached it; the lower stages are asked first, so a monster below its
// unlock threshold is locked whatever the others say.
inline int ReachedStage(const MonsterInfo& monster) {
    if (monster.kills < monster.killsToUnlock)
        return 0;
    if (monster.kills < monster.killsToFamiliar)
        return 1;
    return monster.kills < monster.killsToMaster ? 2 : 3;
}

inline bool IsLocked(const MonsterInfo& monster) {
    return monster.kills < monster.killsToUnlock;
}

// Whether one of the monster's boosts ends after `now` (Unix seconds).
inline bool HasRunningBoost(const MonsterInfo& monster, int64_t now) {
    return std::any_of(monster.boosts.begin(), monster.boosts.end(),
                       [now](const MonsterPlayerBoost& boost) { return int64_t(boost.activeUntil) > now; });
}
