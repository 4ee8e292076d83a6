#pragma once
#include "world/Thing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Creature;
class LocalPlayer;

// Flag bits of a tile's flag word.
namespace TileFlag {
// Creatures pass each other here, and path finding may start through them.
inline constexpr uint32_t Passable = 0x1;
// A house square; with HouseLocked the house is locked.
inline constexpr uint32_t House = 0x10;
inline constexpr uint32_t HouseLocked = 0x20;
} // namespace TileFlag

// One square of the map window: the items lying on it (owned), the creatures standing on it
// (held by reference: the map's creature index owns them, and a creature deleted elsewhere
// simply drops out of every tile), and the server's flag word.
//
// Things come in one order for drawing, clicks and every scan: items, then creatures, then top
// items, each list newest first.
//
// A server may name any number of things for one square; a square keeps at most MaxItems items,
// MaxItems top items and MaxCreatures creatures. Far more than a square ever shows (a stack over
// a few dozen things is hidden under its upper ones), and small enough that every scan of a
// square, which drawing, light and path finding do many times a frame, stays cheap.
class Tile {
public:
    static constexpr size_t MaxItems = 100;
    static constexpr size_t MaxCreatures = 32;

    // Item type ids that stop a step onto the square before them while it holds a creature.
    static constexpr uint32_t StepBlockers[] = {297, 298, 299, 300, 2797, 5903};

    // An item goes to the front of the item list, or of the top list when its type has the top flag.
    // A full list drops its last item: the map readers send a square's ground last, so it is the
    // upper end of a stack that is lost.
    void AddThing(std::unique_ptr<Thing> item);
    // A creature goes to the front of the creature list, unless it is there already or the list
    // is full (then it is not added: it stays known to the map, unseen on this square). References
    // to deleted creatures are dropped from the list when it fills.
    void AddThing(Creature* creature);
    void AddThing(Thing* thing) = delete;
    // Deletes every item; creatures stay.
    void Clear();
    // Unlinks the thing, searching items, creatures, then top items. An item comes back to the
    // caller; a creature gives null.
    std::unique_ptr<Thing> RemoveThing(const Thing* thing);
    // Unlinks the creature (or step proxy) from the creature list, where alone a creature can be.
    void RemoveCreature(const Creature* creature);
    // AddThing and RemoveCreature of the creature a reference finds, inline for a creature's step,
    // which makes four of them. Plain loops: a list holds a few references at most, and the
    // library's unrolled search and block moves cost more than the work itself.
    void AddCreatureRef(ThingRef added) {
        for (const ThingRef& ref : creatures)
            if (ref == added)
                return;
        if (creatures.size() >= MaxCreatures && !DropGoneCreatures())
            return;
        // To the front, each reference carried one place on.
        ThingRef carried = added;
        for (ThingRef& ref : creatures)
            std::swap(ref, carried);
        creatures.push_back(carried);
    }
    void RemoveCreatureRef(ThingRef removed) {
        auto found = creatures.begin();
        while (found != creatures.end() && !(*found == removed))
            ++found;
        if (found == creatures.end())
            return;
        // The later references move down one place, carried as AddCreatureRef carries them up
        // (a plain copy loop would become a call of the library's block move).
        ThingRef carried = creatures.back();
        for (auto ref = creatures.end() - 1; ref != found;)
            std::swap(*--ref, carried);
        creatures.pop_back();
    }
    // Two at once, for the walker and its step proxy: as AddCreatureRef(second), then
    // AddCreatureRef(first), and RemoveCreatureRef of both.
    void AddCreatureRefs(ThingRef first, ThingRef second) {
        bool known = false;
        for (const ThingRef& ref : creatures)
            known = known || ref == first || ref == second;
        if (known || creatures.size() + 2 > MaxCreatures) {
            AddCreatureRef(second);
            AddCreatureRef(first);
            return;
        }
        ThingRef carried = first;
        ThingRef following = second;
        for (ThingRef& ref : creatures) {
            ThingRef next = ref;
            ref = carried;
            carried = following;
            following = next;
        }
        creatures.push_back(carried);
        creatures.push_back(following);
    }
    void RemoveCreatureRefs(ThingRef first, ThingRef second) {
        auto kept = creatures.begin();
        for (const ThingRef& ref : creatures)
            if (!(ref == first) && !(ref == second))
                *kept++ = ref;
        creatures.erase(kept, creatures.end());
    }
    // Deletes the first item with this id (items before top items); false when none.
    bool RemoveThingById(uint32_t itemId) { return TakeThingById(itemId) != nullptr; }
    // Unlinks the first item with this id as RemoveThingById does and gives it to the caller; null
    // when none.
    std::unique_ptr<Thing> TakeThingById(uint32_t itemId);

    std::vector<Thing*> GetThings() const;
    // The three lists as they are, for the map's drawing, which must not allocate per square.
    using ItemList = std::vector<std::unique_ptr<Thing>>;
    const ItemList& GetItems() const { return items; }
    const std::vector<ThingRef>& GetCreatureRefs() const { return creatures; }
    const ItemList& GetTopItems() const { return topItems; }
    // The topmost item with the click-first flag, else the lowest creature, else null.
    Thing* GetTopThing() const;
    // The light of the first light-giving item; false (outputs untouched) when none gives light.
    bool GetLight(uint32_t& colour, int& level) const;
    // The speed of the first ground item; 100 without one.
    int GetGroundSpeed() const;
    bool HasCreature(const Thing* creature) const;
    bool HasCreatures() const;
    bool HasFlag(uint8_t mask) const { return (flags & mask) != 0; }
    // An item with the lootable detail bit.
    bool HasMarkedThing() const;
    // A creature, not a step proxy nor the player's own, that others cannot pass.
    bool HasOtherCreature(const LocalPlayer& player) const;
    // An item whose type shares a flag with mask; for mask 8 exactly, also item type 203.
    bool HasItemFlag(uint32_t mask) const;
    bool HasViewCover() const;
    bool HasStepBlocker() const;
    // Whether the square stops a step (walking) or a drop (not walking); see the source.
    bool IsBlocking(bool walking, bool ignoreCreatures) const;
    void SetFlags(uint32_t value) { flags = value; }
    uint32_t GetFlags() const { return flags; }

    // The item last removed by id and when (KWindow::GetTicks); drawn fading out.
    int32_t fadeItem = 0;
    uint32_t fadeStart = 0;

private:
    // Refills the item lists in place.
    friend class TileRefill;

    std::vector<Creature*> LiveCreatures() const;
    // Drops the references to deleted creatures from a full list; whether there is room now. Out
    // of line, as AddThing seldom needs it.
    [[gnu::noinline]] bool DropGoneCreatures();
    template <typename Test>
    bool AnyItem(Test test) const;

    // Vectors: a list holds at most MaxItems pointers, so adding at the front moves little, and
    // a square the server fills again and again keeps its room instead of allocating anew.
    ItemList items;
    ItemList topItems;
    std::vector<ThingRef> creatures;
    uint32_t flags = 0;
};
