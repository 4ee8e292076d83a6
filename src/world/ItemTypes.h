#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ItemType;

// The registry of item types by id (0 to 19,999), created on first use and kept until the
// program ends. The records arrive with the server's item list; until then every slot is empty.
class ItemTypes {
public:
    static constexpr unsigned Count = 20000;
    // Distinct "Type" attributes kept; a replaced record's name stays, so without a bound a
    // server could grow the set with every list it sends. Names past it are dropped.
    static constexpr size_t MaxTypeNames = 255;

    // Inline, as Get: every item drawn, read or checked asks for its type.
    static ItemTypes& GetInstance() {
        ItemTypes* made = registry.load(std::memory_order_acquire);
        return made ? *made : Make();
    }

    // Takes the record; an id past the last slot drops it. A record replaces the slot's old one.
    void Add(std::unique_ptr<ItemType> record, unsigned id);
    // Null for an id past the last slot or an empty slot.
    ItemType* Get(unsigned id) const { return id < Count ? types[id].get() : nullptr; }
    // Grows with every record added to that slot: what was made of its record is still true
    // while it stays. 0 for a slot never filled or an id past the last slot.
    uint64_t GetRevision(unsigned id) const { return id < Count ? revisions[id] : 0; }
    // The record's name, or "Unknown Item".
    std::string GetName(unsigned id) const;
    // The distinct non-empty "Type" attributes of every record added, in byte order; at most
    // MaxTypeNames, the first ones met.
    std::vector<std::string> GetTypeNames() const;

private:
    ItemTypes();
    ~ItemTypes();
    // Makes the registry at its first use, once whichever thread asks first.
    static ItemTypes& Make();

    // Lives until exit: things keep asking it while the program shuts down.
    static inline constinit std::atomic<ItemTypes*> registry{nullptr};

    std::vector<std::unique_ptr<ItemType>> types;
    std::set<std::string> typeNames;
    // Each slot's revision, from one count of every record added.
    std::vector<uint64_t> revisions;
    uint64_t revision = 0;
};
