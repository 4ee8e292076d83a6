/*
 * Takes over the player's figures as they arrive and tells listeners through one shared signal.
 * Setters with several values compare them together and emit once, after the last is stored, so
 * that listeners never read a half-updated group. Premium time and the analyzer sessions change
 * without an emit.
 */
#include "stores/PlayerStore.h"

#include <tuple>

void PlayerStore::SetHealth(int32_t value) {
    Change(health, value);
}

void PlayerStore::SetMana(int32_t value) {
    Change(mana, value);
}

void PlayerStore::SetLevel(int32_t value) {
    Change(level, value);
}

void PlayerStore::SetExperience(uint64_t value) {
    Change(experience, value);
}

void PlayerStore::SetTalents(const TalentLevels& levels, int32_t points, int32_t unspent) {
    if (std::tie(talentLevels, talentPoints, unspentTalentPoints) == std::tie(levels, points, unspent))
        return;
    talentLevels = levels;
    talentPoints = points;
    unspentTalentPoints = unspent;
    changed.Emit();
}

void PlayerStore::SetVocation(int32_t newVocation, int32_t newSubclass) {
    if (vocation == newVocation && subclass == newSubclass)
        return;
    vocation = newVocation;
    subclass = newSubclass;
    changed.Emit();
}

void PlayerStore::SetPremium(bool active, uint32_t endTime) {
    premiumActive = active;
    premiumEnd = endTime;
}

void PlayerStore::SetPet(PetRecord record) {
    if (pet == record)
        return;
    pet = std::move(record);
    changed.Emit();
}

void PlayerStore::SetConditions(std::unordered_set<int32_t> ids) {
    // Set equality ignores order, so the same ids inserted in another order emit nothing.
    if (conditions == ids)
        return;
    conditions = std::move(ids);
    changed.Emit();
}

void PlayerStore::SetGold(uint64_t total, uint64_t carried) {
    // Both must match: banking 500 of 600 carried leaves the total alone but still emits.
    if (goldTotal == total && carriedGold == carried)
        return;
    goldTotal = total;
    carriedGold = carried;
    changed.Emit();
}

void PlayerStore::SetHuntSession(const HuntAnalyzerSession& session) {
    // Assigns into the existing object, so its address stays the same until EndHuntSession; a new
    // one is made only when none is held.
    if (huntSession)
        *huntSession = session;
    else
        huntSession = std::make_unique<HuntAnalyzerSession>(session);
}

void PlayerStore::ApplyHuntUpdate(const AnalyzerUpdate& update) {
    if (!huntSession)
        huntSession = std::make_unique<HuntAnalyzerSession>();
    huntSession->Apply(update);
}

void PlayerStore::SetPartySession(const PartyAnalyzerSession& session) {
    if (partySession)
        *partySession = session;
    else
        partySession = std::make_unique<PartyAnalyzerSession>(session);
}

// An update that comes after EndPartySession starts a new, empty session rather than being lost.
void PlayerStore::ApplyPartyUpdate(const AnalyzerUpdate& update) {
    if (!partySession)
        partySession = std::make_unique<PartyAnalyzerSession>();
    partySession->Apply(update);
}
