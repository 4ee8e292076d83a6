#pragma once
#include "stores/ChangeSignal.h"

#include <cstdint>
#include <string>

// The interface hint the server sends, shown for a minute, and two counters of first-time
// player actions that the game screen's hints use. Main thread only.
class InterfaceHintStore {
public:
    static constexpr uint32_t HintMilliseconds = 60000;

    // Stores the hint and shows it for a minute from `now` (Clock::Now); emits when the kind or
    // the text changed.
    void SetHint(uint8_t kind, const std::string& text, uint32_t now);
    // One more loot action: the loot hint is offered only to players who rarely loot.
    void CountLoot();
    // Emits the first time only.
    void MarkAttackSpellUsed();

    uint8_t GetHintKind() const { return hintKind; }
    const std::string& GetHintText() const { return hintText; }
    uint32_t GetHintExpiry() const { return hintExpiry; }
    int32_t GetLootCount() const { return lootCount; }
    bool IsAttackSpellUsed() const { return attackSpellUsed; }

    ChangeSignal changed;

private:
    uint8_t hintKind = 0;
    std::string hintText;
    uint32_t hintExpiry = 0;
    int32_t lootCount = 0;
    bool attackSpellUsed = false;
};
