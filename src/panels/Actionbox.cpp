#include "panels/Actionbox.h"

#include <algorithm>

namespace {

void Keep(std::map<uint32_t, Actionbox::Cooldown>& cooldowns, uint32_t id, int seconds, uint64_t now) {
    auto found = cooldowns.find(id);
    if (found != cooldowns.end())
        found->second = {now, seconds};
    else if (cooldowns.size() < Actionbox::MaxCooldowns)
        cooldowns.emplace(id, Actionbox::Cooldown{now, seconds});
}

} // namespace

void Actionbox::SetCooldown(uint32_t id, int seconds, uint64_t now) {
    if (id != 0)
        Keep(cooldowns, id, seconds, now);
}

void Actionbox::SetGroupCooldown(uint32_t id, int seconds, uint64_t now) {
    if (seconds == 0)
        groupCooldowns.erase(id);
    else
        Keep(groupCooldowns, id, seconds, now);
}

void Actionbox::SetCurrentGroup(int group) {
    currentGroup = std::clamp(group, MinGroup, MaxGroup);
}
