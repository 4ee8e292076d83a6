#pragma once
#include "dialogs/library_social/BestiaryMonsterLoot.h"
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BestiaryMonsterBoosts;
class BestiaryMonsterProgress;
class BestiaryMonsterStats;
class Creature;
class LibraryStore;
class Options;

// A monster page of the bestiary: the monster's picture (a silhouette while locked), its figures,
// its progress with the kill-counter and battle-window settings, its boosts and its loot.
class BestiaryDetails : public GUIControl {
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    static constexpr int PictureSize = 128;
    static constexpr int StatsLeft = 144;
    static constexpr int LootTop = 160;

    struct Hooks {
        BestiaryMonsterLoot::Hooks loot;
        // The window's clock in milliseconds and the wall clock in Unix seconds.
        std::function<uint32_t()> clock;
        std::function<int64_t()> unixSeconds;
    };

    BestiaryDetails(LibraryStore& library, Options& options, Hooks hooks);
    ~BestiaryDetails() override;

    void SetMonster(const MonsterInfo& monster);
    void Draw() override;

    const std::optional<MonsterInfo>& GetMonster() const { return monster; }
    BestiaryMonsterStats* GetStats() const { return stats; }
    BestiaryMonsterProgress* GetProgress() const { return progress; }
    BestiaryMonsterLoot* GetLoot() const { return loot; }
    BestiaryMonsterBoosts* GetBoosts() const { return boosts; }
    const Creature* GetPreview() const { return preview.get(); }

private:
    LibraryStore& library;
    Options& options;
    std::optional<MonsterInfo> monster;
    BestiaryMonsterStats* stats;
    BestiaryMonsterProgress* progress;
    BestiaryMonsterBoosts* boosts;
    BestiaryMonsterLoot* loot;
    std::unique_ptr<Creature> preview;
};
