#pragma once
#include "gui/GUIDialog.h"
#include "protocol/DungeonRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIProgressBar;
class ItemSlot;
class Thing;

// The "Dungeon Entry" window (GUI id 398) that the server opens for one dungeon: its difficulties
// (Hard unlocks after HardUnlock completions of Normal, Hardcore after HardcoreUnlock), the
// entrance fee of the chosen one, and the progress towards the next reward. "Enter Dungeon" sends
// the chosen difficulty; the server closes the window. Owned by the GUI tree like any window.
class DungeonWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 398;
    static constexpr int Width = 500;
    static constexpr int Height = 300;
    static constexpr int EnterId = 399;
    static constexpr int CloseId = 400;
    static constexpr int ProgressId = 401;
    static constexpr int FirstDifficultyId = 402;
    static constexpr int FirstFeeId = 405;
    // Normal, Hard and Hardcore: more are never shown, whatever the server offers.
    static constexpr int Difficulties = 3;
    static constexpr int HardUnlock = 25;
    static constexpr int HardcoreUnlock = 50;

    struct Requests {
        std::function<void(int difficulty)> select;
    };

    explicit DungeonWindow(Requests requests);
    ~DungeonWindow() override;

    // Takes the dungeon (the chosen difficulty stays while offered and unlocked, else Normal) and shows it.
    void Update(const DungeonEntry& entry);
    void SelectDifficulty(int index);

    const DungeonEntry& GetEntry() const { return entry; }
    int GetSelected() const { return selected; }
    // The buttons of the difficulties offered, in order.
    const std::vector<GUIButton*>& GetDifficultyButtons() const { return difficultyButtons; }
    const GUIProgressBar& GetProgressBar() const { return *progressBar; }
    const ItemSlot& GetFeeSlot(int index) const { return *feeSlots[static_cast<size_t>(index)]; }

private:
    void CreateDifficulties();
    void Refresh();
    void RefreshProgress();
    void RefreshFees();
    // The name of the reward item the progress hint names, or empty.
    static std::string RewardItemName(const DungeonEntry& dungeon);
    int Completions(int index) const { return entry.numbers[static_cast<size_t>(index)]; }
    int Target(int index) const { return entry.numbers[static_cast<size_t>(Difficulties + index)]; }

    Requests requests;
    DungeonEntry entry;
    int selected = 0;
    std::vector<GUIButton*> difficultyButtons;
    std::array<ItemSlot*, 3> feeSlots{};
    std::array<std::unique_ptr<Thing>, 3> feeThings;
    GUIProgressBar* progressBar = nullptr;
    // What the last Refresh showed beside the entry: whether there was one, and the reward item's name.
    bool refreshed = false;
    std::string shownItemName;
};
