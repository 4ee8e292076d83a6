/*
 * Keeps a square's items, creatures and top items and answers questions about them. The scans read
 * the lists either through GetThings, which joins all three in the common order and leaves out
 * creatures that are gone, or through AnyItem, which looks at the two item lists alone. The lists
 * own their items, so taking one out passes its ownership to the caller. Creatures are held as
 * serial references that can go stale at any time, so readers ask Get before using one.
 */
#include "world/Tile.h"

#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/ItemType.h"
#include "world/LocalPlayer.h"

#include <algorithm>
#include <iterator>

namespace {

// An item of this type counts as carrying flag 8 in HasItemFlag(8).
constexpr uint32_t FlagEightItem = 203;
constexpr uint32_t DefaultLightColour = 0xff001e50;
constexpr int DefaultLightLevel = 6;
constexpr int DimLightLevel = 3;
constexpr int NormalGroundSpeed = 100;

// An item whose id the registry does not know counts as having no flag, so AddThing puts it among
// the plain items.
bool TypeHas(const Thing& item, uint32_t mask) {
    const ItemType* type = item.GetItemType();
    return type && type->HasFlag(mask);
}

// Blocking rule of a creature for a step onto its square.
bool CreatureBlocks(uint32_t creatureFlags) {
    using namespace CreatureFlag;
    // Hidden or WalkThrough lets a step through whatever else is set; an NPC otherwise blocks even
    // with Passable.
    return (creatureFlags & Hidden) == 0 && ((creatureFlags & Npc) != 0 || (creatureFlags & Passable) == 0) &&
           (creatureFlags & WalkThrough) == 0;
}

} // namespace

template <typename Test>
bool Tile::AnyItem(Test test) const {
    // Stops at the first match and builds no vector, unlike a scan through GetThings.
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return test(*item); }) ||
           std::any_of(topItems.begin(), topItems.end(), [&](const auto& item) { return test(*item); });
}

void Tile::AddThing(std::unique_ptr<Thing> item) {
    if (!item)
        return;
    auto& list = TypeHas(*item, ItemFlag::Top) ? topItems : items;
    // A full list loses its last item; the others move one place on by hand, as the creatures
    // do: a square holds a few items, and the library's insert costs more than their moves.
    if (list.size() < MaxItems)
        list.emplace_back();
    std::unique_ptr<Thing> carried = std::move(item);
    // With [a, b] and a new n, the list has grown to [a, b, null] and the swaps leave [n, a, b]. A
    // full list got no empty slot, so carried ends up with the old last item and deletes it on
    // return.
    for (std::unique_ptr<Thing>& held : list)
        held.swap(carried);
}

void Tile::AddThing(Creature* creature) {
    if (creature)
        AddCreatureRef(ThingRef(creature));
}

bool Tile::DropGoneCreatures() {
    // References to gone creatures count against the bound until this sweep; in a list that does
    // not fill they may stay, and LiveCreatures skips them.
    std::erase_if(creatures, [](const ThingRef& ref) { return ref.Get() == nullptr; });
    return creatures.size() < MaxCreatures;
}

void Tile::Clear() {
    // The flag word and the fading item stay as they are too.
    items.clear();
    topItems.clear();
}

std::unique_ptr<Thing> Tile::RemoveThing(const Thing* thing) {
    auto take = [thing](ItemList& list) -> std::unique_ptr<Thing> {
        auto found = std::find_if(list.begin(), list.end(), [thing](const auto& item) { return item.get() == thing; });
        if (found == list.end())
            return nullptr;
        std::unique_ptr<Thing> taken = std::move(*found);
        list.erase(found);
        return taken;
    };
    if (auto item = take(items))
        return item;
    auto creature = std::find_if(creatures.begin(), creatures.end(), [thing](const ThingRef& ref) { return ref.Refers(thing); });
    if (creature != creatures.end()) {
        creatures.erase(creature);
        // Null therefore stands both for a creature unlinked here and for a thing found in none of
        // the lists.
        return nullptr;
    }
    return take(topItems);
}

void Tile::RemoveCreature(const Creature* creature) {
    if (creature)
        RemoveCreatureRef(ThingRef(creature));
}

// Plain loops, as AddThing's: a square holds a few items, and the library's unrolled search and
// block move cost more than the work.
std::unique_ptr<Thing> Tile::TakeThingById(uint32_t itemId) {
    ItemList* list = &items;
    size_t found = 0;
    while (found < list->size() && (*list)[found]->GetId() != itemId)
        ++found;
    if (found == list->size()) {
        list = &topItems;
        found = 0;
        while (found < list->size() && (*list)[found]->GetId() != itemId)
            ++found;
        if (found == list->size())
            return nullptr;
    }
    std::unique_ptr<Thing> taken = std::move((*list)[found]);
    // Swaps carry the emptied slot to the end, where pop_back drops it: taking b from [a, b, c]
    // goes from [a, null, c] to [a, c, null].
    for (size_t i = found + 1; i < list->size(); ++i)
        (*list)[i - 1].swap((*list)[i]);
    list->pop_back();
    return taken;
}

std::vector<Creature*> Tile::LiveCreatures() const {
    std::vector<Creature*> result;
    result.reserve(creatures.size());
    for (const ThingRef& ref : creatures)
        if (Thing* thing = ref.Get())
            result.push_back(thing->AsCreature());
    return result;
}

std::vector<Thing*> Tile::GetThings() const {
    std::vector<Thing*> things;
    things.reserve(items.size() + creatures.size() + topItems.size());
    for (const auto& item : items)
        things.push_back(item.get());
    for (Creature* creature : LiveCreatures())
        things.push_back(creature);
    for (const auto& item : topItems)
        things.push_back(item.get());
    return things;
}

Thing* Tile::GetTopThing() const {
    std::vector<Thing*> things = GetThings();
    Thing* lowestCreature = nullptr;
    // Runs from the last top item back to the first item. Each creature met replaces the one
    // before, so the front one of the creature list remains, and a click-first item wins over it
    // even when it lies below the creatures.
    for (auto it = things.rbegin(); it != things.rend(); ++it) {
        if ((*it)->IsCreature())
            lowestCreature = *it;
        else if (TypeHas(**it, ItemFlag::ClickFirst))
            return *it;
    }
    return lowestCreature;
}

bool Tile::GetLight(uint32_t& colour, int& level) const {
    for (Thing* thing : GetThings()) {
        const ItemType* type = thing->IsCreature() ? nullptr : thing->GetItemType();
        if (!type || !type->HasFlag(ItemFlag::GivesLight))
            continue;
        // The type's own level goes before DimLight. Level and colour are chosen apart, so an item
        // with its own level can still shine in the default colour.
        if (type->HasFlag(ItemFlag::OwnLightLevel))
            level = type->lightLevel;
        else
            level = type->HasFlag(ItemFlag::DimLight) ? DimLightLevel : DefaultLightLevel;
        colour = type->HasFlag(ItemFlag::OwnLightColour) ? type->lightColour.Value() : DefaultLightColour;
        return true;
    }
    return false;
}

int Tile::GetGroundSpeed() const {
    for (const auto& item : items) {
        const ItemType* type = item->GetItemType();
        if (type && type->kind == GroundKind)
            return type->groundSpeed;
    }
    return NormalGroundSpeed;
}

bool Tile::HasCreature(const Thing* creature) const {
    return std::any_of(creatures.begin(), creatures.end(), [creature](const ThingRef& ref) {
        // Refers reads the serial from the pointer, so a creature passed in must still be alive;
        // null matches nothing.
        return ref.Refers(creature) && ref.Get() != nullptr;
    });
}

bool Tile::HasCreatures() const {
    return std::any_of(creatures.begin(), creatures.end(), [](const ThingRef& ref) { return ref.Get() != nullptr; });
}

bool Tile::HasMarkedThing() const {
    return AnyItem([](const Thing& item) { return (item.detailFlags & DetailFlag::Lootable) != 0; });
}

bool Tile::HasOtherCreature(const LocalPlayer& player) const {
    using namespace CreatureFlag;
    for (Creature* creature : LiveCreatures()) {
        uint32_t f = creature->GetCreatureFlags();
        if (creature->IsStepProxy() || creature == player.GetCreature())
            continue;
        // Passable excuses only players: a passable creature that is neither player nor NPC still
        // counts.
        bool passablePlayer = (f & Player) != 0 && (f & Passable) != 0;
        if ((f & Hidden) == 0 && !passablePlayer && (f & Npc) == 0)
            return true;
    }
    return false;
}

bool Tile::HasItemFlag(uint32_t mask) const {
    return AnyItem([mask](const Thing& item) {
        // The extra item type counts only when the mask equals AvoidA; with further bits in the
        // mask its type's flags alone decide.
        return TypeHas(item, mask) || (mask == ItemFlag::AvoidA && item.GetId() == FlagEightItem);
    });
}

bool Tile::HasViewCover() const {
    return AnyItem([](const Thing& item) { return TypeHas(item, ItemFlag::CoversView); });
}

bool Tile::HasStepBlocker() const {
    return AnyItem([](const Thing& item) {
        return std::find(std::begin(StepBlockers), std::end(StepBlockers), item.GetId()) != std::end(StepBlockers);
    });
}

bool Tile::IsBlocking(bool walking, bool ignoreCreatures) const {
    if (walking) {
        if (items.empty())
            return true;
        // A walk needs ground at the very front of the item list, where a ground added last lands.
        // Another kind in front, or a type the registry does not know, stops the step.
        const ItemType* ground = items.front()->GetItemType();
        if (!ground || ground->kind != GroundKind)
            return true;
    }
    // Creatures never stop a drop, and on a Passable square they do not stop a walk either; items
    // are asked in every case.
    bool creaturesBlock = walking && !ignoreCreatures && (flags & TileFlag::Passable) == 0;
    for (Thing* thing : GetThings()) {
        if (Creature* creature = thing->AsCreature()) {
            if (creaturesBlock && CreatureBlocks(creature->GetCreatureFlags()))
                return true;
        } else if (const ItemType* type = thing->GetItemType(); type && type->BlocksPath(walking)) {
            return true;
        }
    }
    return false;
}
