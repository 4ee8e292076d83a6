#pragma once
#include "stores/ChangeSignal.h"
#include "stores/LibraryRecords.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Options;
class StoreRequests;

// The rotating bestiary boost.
struct RotatingBoost {
    std::string category;
    std::string text;
    // Wall-clock seconds.
    uint64_t endTime = 0;

    bool operator==(const RotatingBoost&) const = default;
};

// The game's reference data that the server sends on request and windows browse: spells,
// bestiary monsters (with the player's kills and boosts), the tracked monster names (kept in the
// option "bestiary_tasks"), the rotating boost, the people of the world map, pets and talent
// trees. Setters emit only when the data changed. Main thread only.
//
// Bounds: at most MaxSpells spells, MaxMonsters monsters, MaxPeople people, MaxPets pets,
// MaxTalentTrees talent trees and MaxTrackedMonsters tracked names; what goes beyond is dropped.
class LibraryStore {
public:
    static constexpr size_t MaxSpells = 1000;
    static constexpr size_t MaxMonsters = 1000;
    static constexpr size_t MaxPeople = 5000;
    static constexpr size_t MaxPets = 255;
    static constexpr size_t MaxTalentTrees = 255;
    static constexpr size_t MaxTrackedMonsters = 500;

    // Data request kinds: the opcode of the expected reply.
    static constexpr int SpellRequest = 50;
    static constexpr int TalentRequest = 79;
    static constexpr int BestiaryRequest = 80;
    static constexpr int PetRequest = 82;
    static constexpr int PeopleRequest = 88;

    // Sort keys of QueryMonsters.
    enum SortKey { ByHealth = 0, ByExperience = 1, ByKills = 2, ByName = 3 };

    // Reads the tracked monsters from the options; null requests send nothing.
    LibraryStore(StoreRequests* requests, Options& options);

    void RequestBestiary();
    void RequestPeople();
    void RequestPets();
    // Only while the spell list is empty.
    void RequestSpells();
    // The talent trees; while there are none, asks for them.
    const std::vector<TalentTree>& GetSubclasses();
    void BuyMonsterBoost(const std::string& monster, int boostKind, int currencyItem, int duration, int button);

    std::vector<MonsterInfo> GetMonsters() const;
    const MonsterInfo* FindByName(const std::string& name) const;
    // Monsters whose name holds the trimmed, lowered search text, sorted by the key (any other
    // key sorts by health), reversed unless ascending, those with a running boost (at `now`, Unix
    // seconds) moved to the front.
    std::vector<MonsterInfo> QueryMonsters(const std::string& search, int sortKey, bool ascending,
                                           uint64_t now) const;
    std::vector<std::string> GetMonsterCategories() const;
    std::optional<TalentTree> FindTalentTree(int32_t subclass) const;
    bool HasPeople() const { return !people.empty(); }
    bool IsBestiaryComplete() const { return completeListReceived; }

    void AppendEntries(const std::vector<SpellInfo>& entries);
    // Empties the spell list (the spell library message's clear flag).
    void ClearEntries();
    // The spell list becomes the entries, as ClearEntries and then AppendEntries would leave it,
    // with their emits; the records held are copied over and keep their room.
    void ReplaceEntries(const std::vector<SpellInfo>& entries);
    // The first MaxPeople of the list, sorted by name without regard to letter case; a list that
    // sorts to the people held changes nothing and copies nothing.
    void SetPeople(const std::vector<PersonInfo>& list);
    void SetPets(const std::vector<PetInfo>& list);
    void SetTalents(const std::vector<TalentTree>& trees);
    // Merges a bestiary list page by name, keeping the stored kill thresholds and counts; the
    // last page (more false) marks the list complete and emits once for all pages.
    void SetMonsters(const std::vector<MonsterInfo>& list, bool more);
    // Copies kills, loot counters and boosts of the monsters the store knows; one emit.
    void UpdateMonsterProgress(const std::vector<MonsterInfo>& list);
    void SetMonsterKills(const std::string& name, int32_t kills, int32_t enraged, int32_t elite);
    // Emits when the boost changed: the bestiary list that comes with it may be the same.
    void SetRotatingBoost(RotatingBoost boost);
    void SetMonsterTracked(const std::string& name, bool tracked);

    const std::vector<SpellInfo>& GetSpells() const { return spells; }
    const std::vector<PersonInfo>& GetPeople() const { return people; }
    const std::vector<PetInfo>& GetPets() const { return pets; }
    // The talent trees held, without asking for them.
    const std::vector<TalentTree>& GetTalentTrees() const { return talentTrees; }
    const std::set<std::string>& GetTrackedMonsters() const { return trackedMonsters; }
    const RotatingBoost& GetRotatingBoost() const { return rotatingBoost; }

    ChangeSignal changed;

private:
    void SaveTrackedMonsters();

    std::vector<SpellInfo> spells;
    std::unordered_map<std::string, MonsterInfo> monsters;
    bool completeListReceived = false;
    // Set while list pages are merged, until the last page emits.
    bool pagesChanged = false;
    std::set<std::string> trackedMonsters;
    std::vector<TalentTree> talentTrees;
    std::vector<PetInfo> pets;
    RotatingBoost rotatingBoost;
    std::vector<PersonInfo> people;
    // SetPeople's order of the list it is given, kept for its room; at most MaxPeople.
    std::vector<const PersonInfo*> peopleOrder;
    StoreRequests* requests;
    Options& options;
};
