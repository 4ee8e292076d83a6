/*
 * Holds the reference lists in memory between the server's replies and the windows that read them.
 * Request methods only send; the data comes back later through the setters, which cut it to the
 * bounds, compare it with what is held and emit after storing. Monsters are keyed by name, and
 * three setters write to the same records: list pages bring the descriptions, while progress and
 * kill updates touch only monsters already stored. Tracked names are separate from that map and
 * are written back to the options on each change.
 */
#include "stores/LibraryStore.h"

#include "engine/StableSort.h"
#include "engine/TextFormat.h"
#include "settings/Options.h"
#include "stores/StoreRequests.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace {

std::string Lowered(std::string text) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lowered(a) < Lowered(b), without making either.
bool LoweredLess(const std::string& a, const std::string& b) {
    auto lowered = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // A name that is a prefix of the other sorts first: "Ann" comes before "anna".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lowered(x) < lowered(y); });
}

// Makes `held` the first `most` records of `list` and answers whether that changed it. Records
// are copied over the held ones, which keep their room.
template <typename Record>
bool AssignChanged(std::vector<Record>& held, const std::vector<Record>& list, size_t most) {
    // The cut comes before the comparison, so with `most` 255 a list of 300 whose first 255
    // records equal the held ones counts as unchanged.
    auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), most));
    if (std::equal(list.begin(), end, held.begin(), held.end()))
        return false;
    held.assign(list.begin(), end);
    return true;
}

bool HasRunningBoost(const MonsterInfo& monster, uint64_t now) {
    // An end time equal to `now` has already run out, and the default 0 is never running.
    return std::any_of(monster.boosts.begin(), monster.boosts.end(),
                       [now](const MonsterPlayerBoost& boost) { return boost.activeUntil > now; });
}

} // namespace

LibraryStore::LibraryStore(StoreRequests* requests, Options& options) : requests(requests), options(options) {
    for (const std::string& name : options.GetBestiaryTasks()) {
        // The set drops duplicates, so the limit counts distinct names only.
        if (trackedMonsters.size() >= MaxTrackedMonsters)
            break;
        // An empty list is saved as an empty text, which names no monster.
        if (name.empty())
            continue;
        trackedMonsters.insert(name);
    }
}

void LibraryStore::RequestBestiary() {
    // The argument turns to 1 once SetMonsters has seen a last page, and stays so for the life of
    // the store.
    if (requests)
        requests->SendDataRequest(BestiaryRequest, completeListReceived ? 1 : 0);
}

void LibraryStore::RequestPeople() {
    if (requests)
        requests->SendDataRequest(PeopleRequest, 0);
}

void LibraryStore::RequestPets() {
    if (requests)
        requests->SendDataRequest(PetRequest, 0);
}

void LibraryStore::RequestSpells() {
    if (requests && spells.empty())
        requests->SendDataRequest(SpellRequest, 0);
}

const std::vector<TalentTree>& LibraryStore::GetSubclasses() {
    // Every call made while the list is empty sends another request; callers that only want to
    // look use GetTalentTrees.
    if (requests && talentTrees.empty())
        requests->SendDataRequest(TalentRequest, 0);
    return talentTrees;
}

void LibraryStore::BuyMonsterBoost(const std::string& monster, int boostKind, int currencyItem, int duration,
                                   int button) {
    if (requests)
        requests->SendLibraryOpcode81(monster, boostKind, currencyItem, duration, button);
}

std::vector<MonsterInfo> LibraryStore::GetMonsters() const {
    std::vector<MonsterInfo> list;
    list.reserve(monsters.size());
    for (const auto& entry : monsters)
        list.push_back(entry.second);
    return list;
}

// The pointer leads into the map, where later setters change the record in place; copy it to keep
// a fixed state.
const MonsterInfo* LibraryStore::FindByName(const std::string& name) const {
    auto found = monsters.find(name);
    return found != monsters.end() ? &found->second : nullptr;
}

std::vector<MonsterInfo> LibraryStore::QueryMonsters(const std::string& search, int sortKey, bool ascending,
                                                     uint64_t now) const {
    // Blank search text trims to nothing and matches every monster.
    std::string wanted = Lowered(Trim(search));
    std::vector<MonsterInfo> list;
    for (const auto& entry : monsters) {
        if (wanted.empty() || Lowered(entry.second.name).find(wanted) != std::string::npos)
            list.push_back(entry.second);
    }
    auto key = [sortKey](const MonsterInfo& monster) -> int64_t {
        switch (sortKey) {
        case ByExperience:
            return monster.experience;
        case ByKills:
            return monster.kills;
        default:
            return monster.health;
        }
    };
    if (sortKey == ByName)
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    else
        std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // The order of these steps matters: reversing after the partition would send the boosted
    // monsters to the end. The partition is stable, so both groups keep the sorted order, for
    // example healths 50, 90, 20 descending with 20 boosted give 20, 90, 50.
    if (!ascending)
        std::reverse(list.begin(), list.end());
    std::stable_partition(list.begin(), list.end(),
                          [now](const MonsterInfo& monster) { return HasRunningBoost(monster, now); });
    return list;
}

// The categories come in the hash map's order, which is unspecified; callers that need a fixed
// order must sort them.
std::vector<std::string> LibraryStore::GetMonsterCategories() const {
    std::unordered_set<std::string> seen;
    std::vector<std::string> categories;
    for (const auto& entry : monsters) {
        const std::string& category = entry.second.category;
        if (!category.empty() && seen.insert(category).second)
            categories.push_back(category);
    }
    return categories;
}

// Returns a copy of the first match, which a later SetTalents cannot change.
std::optional<TalentTree> LibraryStore::FindTalentTree(int32_t subclass) const {
    for (const TalentTree& tree : talentTrees) {
        if (tree.subclass == subclass)
            return tree;
    }
    return std::nullopt;
}

void LibraryStore::AppendEntries(const std::vector<SpellInfo>& entries) {
    // Cannot wrap below zero, since both ways of filling the list stop at MaxSpells.
    size_t room = MaxSpells - spells.size();
    size_t taken = std::min(room, entries.size());
    if (taken == 0)
        return;
    spells.insert(spells.end(), entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(taken));
    changed.Emit();
}

void LibraryStore::ClearEntries() {
    if (spells.empty())
        return;
    spells.clear();
    changed.Emit();
}

void LibraryStore::ReplaceEntries(const std::vector<SpellInfo>& entries) {
    // The emits of the clear and of the append, each seeing the list as it is left.
    bool emptied = !spells.empty();
    // The result is ignored because the emits depend on emptiness, not on difference: a filled
    // list replaced by a filled one emits twice, filled by empty or empty by filled once, empty by
    // empty not at all.
    AssignChanged(spells, entries, MaxSpells);
    if (emptied)
        changed.Emit();
    if (!spells.empty())
        changed.Emit();
}

void LibraryStore::SetPeople(const std::vector<PersonInfo>& list) {
    size_t count = std::min(list.size(), MaxPeople);
    // These pointers lead into the caller's list and are good only during this call, so each call
    // starts by clearing them.
    peopleOrder.clear();
    for (size_t i = 0; i < count; ++i)
        peopleOrder.push_back(&list[i]);
    StableSort(peopleOrder.begin(), peopleOrder.end(),
               [](const PersonInfo* a, const PersonInfo* b) { return LoweredLess(a->name, b->name); });
    // Compares in sorted order, so the same people sent in another order cause no emit. The sort
    // is stable, which keeps equal names in the order given.
    if (std::equal(people.begin(), people.end(), peopleOrder.begin(), peopleOrder.end(),
                   [](const PersonInfo& held, const PersonInfo* next) { return held == *next; }))
        return;
    people.resize(count);
    for (size_t i = 0; i < count; ++i)
        people[i] = *peopleOrder[i];
    changed.Emit();
}

void LibraryStore::SetPets(const std::vector<PetInfo>& list) {
    if (AssignChanged(pets, list, MaxPets))
        changed.Emit();
}

void LibraryStore::SetTalents(const std::vector<TalentTree>& trees) {
    if (AssignChanged(talentTrees, trees, MaxTalentTrees))
        changed.Emit();
}

void LibraryStore::SetMonsters(const std::vector<MonsterInfo>& list, bool more) {
    for (const MonsterInfo& given : list) {
        auto found = monsters.find(given.name);
        if (found == monsters.end()) {
            // Skips only this new name; later entries of the page may still update monsters
            // already stored.
            if (monsters.size() >= MaxMonsters)
                continue;
            monsters.emplace(given.name, given);
            pagesChanged = true;
            continue;
        }
        // Starts from the page's record and puts the stored thresholds and counts back, so a list
        // page cannot undo what the progress setters wrote. Loot and boosts do come from the page.
        MonsterInfo merged = given;
        const MonsterInfo& stored = found->second;
        merged.killsToUnlock = stored.killsToUnlock;
        merged.killsToFamiliar = stored.killsToFamiliar;
        merged.killsToMaster = stored.killsToMaster;
        merged.kills = stored.kills;
        merged.enragedKills = stored.enragedKills;
        merged.eliteKills = stored.eliteKills;
        if (merged == stored)
            continue;
        found->second = std::move(merged);
        pagesChanged = true;
    }
    if (more)
        return;
    // The first complete list emits even when it brought no monsters, because IsBestiaryComplete
    // changes. Later lists emit only if one of their pages changed something.
    bool changedNow = pagesChanged || !completeListReceived;
    completeListReceived = true;
    pagesChanged = false;
    if (changedNow)
        changed.Emit();
}

void LibraryStore::UpdateMonsterProgress(const std::vector<MonsterInfo>& list) {
    bool any = false;
    for (const MonsterInfo& given : list) {
        auto found = monsters.find(given.name);
        if (found == monsters.end())
            continue;
        MonsterInfo updated = found->second;
        updated.kills = given.kills;
        updated.enragedKills = given.enragedKills;
        updated.eliteKills = given.eliteKills;
        // Counters are matched by position, so lists of different length, say 3 against 4, leave
        // the stored counters alone.
        if (!given.loot.empty() && given.loot.size() == updated.loot.size()) {
            for (size_t i = 0; i < updated.loot.size(); ++i)
                updated.loot[i].counter = given.loot[i].counter;
        }
        for (const MonsterPlayerBoost& boost : given.boosts) {
            // Replaces the whole boost of the same kind, prices and texts included; a kind the
            // monster does not have is ignored.
            for (MonsterPlayerBoost& stored : updated.boosts) {
                if (stored.kind == boost.kind)
                    stored = boost;
            }
        }
        if (updated == found->second)
            continue;
        found->second = std::move(updated);
        any = true;
    }
    if (any)
        changed.Emit();
}

void LibraryStore::SetMonsterKills(const std::string& name, int32_t kills, int32_t enraged, int32_t elite) {
    auto found = monsters.find(name);
    if (found == monsters.end())
        return;
    MonsterInfo& monster = found->second;
    if (monster.kills == kills && monster.enragedKills == enraged && monster.eliteKills == elite)
        return;
    monster.kills = kills;
    monster.enragedKills = enraged;
    monster.eliteKills = elite;
    changed.Emit();
}

void LibraryStore::SetRotatingBoost(RotatingBoost boost) {
    if (boost == rotatingBoost)
        return;
    rotatingBoost = std::move(boost);
    changed.Emit();
}

void LibraryStore::SetMonsterTracked(const std::string& name, bool tracked) {
    if (tracked) {
        // A name already tracked or a full set ends here, with no save and no emit. The name need
        // not belong to a stored monster.
        if (trackedMonsters.contains(name) || trackedMonsters.size() >= MaxTrackedMonsters)
            return;
        trackedMonsters.insert(name);
    } else if (trackedMonsters.erase(name) == 0) {
        return;
    }
    // Saved before the emit, so listeners find the option up to date.
    SaveTrackedMonsters();
    changed.Emit();
}

void LibraryStore::SaveTrackedMonsters() {
    // Writes the whole set in sorted order, and the constructor reads it back.
    options.SetBestiaryTasks(std::vector<std::string>(trackedMonsters.begin(), trackedMonsters.end()));
}
