/*
 * Stores when spell, group and global cooldowns began or end, and works out from them what one
 * action-bar slot shows at a given moment. Nothing counts down here: the setters only record, and
 * LookOf computes the time left anew from the moment it is handed. Spell and group cooldowns are
 * measured in window ticks and the global one in program clock time, so a caller must fill both
 * times of the moment from the same sources it used for the setters.
 */
#include "panels/ActionCooldowns.h"

#include "panels/ActionSlot.h"

#include <cmath>

namespace {

constexpr uint32_t ItemBarColour = 0xc8000000;
constexpr uint32_t GlobalBarColour = 0xbe000000;
// The rising bars grow 33 pixels per second left, the group shade shrinks over 32.
constexpr double RisePerSecond = 100 * 0.33;
constexpr double ShadeHeight = 32;

// A full table still accepts a new value for an id it already holds.
void Keep(std::map<int32_t, ActionCooldowns::Entry>& table, int32_t id, ActionCooldowns::Entry entry) {
    auto found = table.find(id);
    if (found != table.end())
        found->second = entry;
    else if (table.size() < ActionCooldowns::MaxEntries)
        table.emplace(id, entry);
}

ActionCooldowns::Entry Find(const std::map<int32_t, ActionCooldowns::Entry>& table, int32_t id) {
    auto found = table.find(id);
    return found == table.end() ? ActionCooldowns::Entry{} : found->second;
}

} // namespace

void ActionCooldowns::SetCooldown(int32_t id, int seconds, int32_t ticks, uint32_t clockNow) {
    if (id == 0)
        globalEnd = uint64_t{clockNow} + static_cast<uint64_t>(seconds) * 1000;
    else
        Keep(spells, id, {ticks, seconds});
}

void ActionCooldowns::SetGroupCooldown(int32_t id, int seconds, int32_t ticks) {
    if (seconds == 0)
        groups.erase(id);
    else
        Keep(groups, id, {ticks, seconds});
}

ActionCooldowns::Entry ActionCooldowns::Spell(int32_t id) const {
    return Find(spells, id);
}

ActionCooldowns::Entry ActionCooldowns::Group(int32_t id) const {
    return Find(groups, id);
}

CooldownLook LookOf(const ActionSlot& slot, const ActionCooldowns& cooldowns, const CooldownMoment& moment) {
    CooldownLook look;
    auto now = static_cast<uint32_t>(moment.ticks);
    ActionCooldowns::Entry group = cooldowns.Group(slot.id);
    // An entry under the slot's own id wins over the shared potion entry, even when it has already
    // ended.
    ActionCooldowns::Entry spell = cooldowns.HasSpell(slot.id) ? cooldowns.Spell(slot.id)
                                   : moment.potion            ? cooldowns.Spell(ActionCooldowns::PotionId)
                                                              : ActionCooldowns::Entry{};
    // A start of 0xfffffff0 and a now of 0x10 give 32 ms, although the tick wrapped in between.
    uint32_t elapsed = now - static_cast<uint32_t>(spell.start);
    auto duration = static_cast<uint32_t>(spell.seconds) * 1000u;
    bool cooling = elapsed < duration;
    bool isSpell = slot.type == ActionSlot::SpellType;
    if (isSpell) {
        look.iconColour = cooling ? CooldownLook::Cooling : !moment.affordable ? CooldownLook::Unaffordable
                                                                               : CooldownLook::Plain;
        uint32_t groupElapsed = now - static_cast<uint32_t>(group.start);
        auto groupDuration = static_cast<uint32_t>(group.seconds) * 1000u;
        // A missing group has duration 0 and fails this test, which also keeps the division from
        // zero. With 1000 of 3000 ms gone, 10.67 is cut to 10 and the shade is 22 high.
        if (groupElapsed < groupDuration)
            look.groupShade = static_cast<int>(
                ShadeHeight - std::trunc(static_cast<double>(groupElapsed) / groupDuration * 100 * 0.32));
    }
    if (cooling) {
        if (slot.type == ActionSlot::ItemType) {
            if (moment.animations) {
                double left = static_cast<double>(duration - elapsed) / 1000;
                look.riseBar = static_cast<int>(std::trunc(left * RisePerSecond));
                look.riseColour = ItemBarColour;
            }
        } else {
            // After 1200 ms of a 5-second cooldown this gives 4; while cooling it stays at 1 or
            // more.
            look.secondsLeft = spell.seconds - static_cast<int>(elapsed / 1000);
        }
    } else if (isSpell && cooldowns.globalEnd >= moment.clockNow && moment.animations) {
        double left = static_cast<double>(cooldowns.globalEnd - moment.clockNow) / 1000;
        look.riseBar = static_cast<int>(std::trunc(left * RisePerSecond));
        look.riseColour = GlobalBarColour;
    }
    return look;
}
