#pragma once
#include "gui/GUIDialog.h"
#include "protocol/ItemUpgradeRecords.h"
#include "world/Position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameTooltip;
class GUIButton;
class GUILinearLayout;
class GUIProgressBar;
class GUIText;
class ItemUpgradeAnimation;
class Thing;
class TitledItemSlot;

// The "Enchanting" window (GUI id 384). The player drops a piece of equipment from the inventory
// or a bag on it; the window shows what the enchantment costs in materials against what the
// player holds, lets the player lock up to MaxLocks of the item's attributes (each lock raising
// the amount of LockMaterial), and sends the enchantment. The server then starts it: for
// ProgressMilliseconds a bar fills while a strip of pictures scrolls and a copy of the item
// flickers through the rarities, slowing down; once the bar is full and the result has come, the
// "Enchanted Item" window opens with the item before and after, and this window is emptied.
// Owned by the GUI tree like any window; it owns the items it shows.
class ItemUpgradeWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 384;
    static constexpr int Width = 420;
    static constexpr int Height = 640;
    static constexpr int EnchantId = 388;
    static constexpr int CancelId = 389;
    static constexpr size_t MaxLocks = 3;
    // Counted "on character"; its amount is shown by the title.
    static constexpr uint16_t Talvrinium = 12473;
    // The material whose amount grows with the locks.
    static constexpr uint16_t LockMaterial = 8903;
    static constexpr uint32_t ProgressMilliseconds = 7500;
    // The result is shown in the flicker from this percentage on.
    static constexpr int ResultShownAt = 90;
    static constexpr uint32_t ShortColour = 0xc80000ff;
    static constexpr uint32_t AmountColour = 0xffffffff;

    struct Requests {
        // The placed item's type, where it came from and the locked attributes, in their order.
        std::function<void(int itemId, const Position& from, const std::vector<int>& locks)> enchant;
        std::function<void()> keep;
        std::function<void()> upgrade;
    };

    // clock: milliseconds, 64 bits (a 32-bit one wraps after 49 days and a step due after it
    // would come at once), for the progress and the animation.
    ItemUpgradeWindow(Requests requests, std::function<uint64_t()> clock);
    ~ItemUpgradeWindow() override;

    // The items that can be enchanted and their materials, and the amount of Talvrinium held.
    void SetUpgradeData(const ItemUpgradeData& data);
    // An item dropped from the inventory or a bag: refused in words on the slot when it cannot be
    // enchanted; while an enchantment runs, nothing is placed or said.
    void PlaceItem(std::unique_ptr<Thing> item, Position from);
    // The tooltip's lock box for the attribute: true when it is locked now.
    bool ToggleLock(int attribute);
    // "Enchant": sends the placed item with its locks; nothing without an item.
    void Enchant();
    void StartEnchanting();
    // Takes both items: the item before the enchantment and after it.
    void ShowResult(std::unique_ptr<Thing> before, std::unique_ptr<Thing> after);

    void Layout() override;
    void Draw() override;

    const ItemUpgradeData& GetUpgradeData() const { return data; }
    bool IsEnchanting() const { return enchanting; }
    const Thing* GetPlacedItem() const { return placed.get(); }
    const Position& GetPlacedFrom() const { return placedFrom; }
    const Thing* GetAnimatedCopy() const { return animated.get(); }
    const Thing* GetShownResult() const;
    const std::vector<int>& GetLocks() const { return locks; }
    const std::vector<ItemUpgradeMaterial>& GetMaterials() const { return materials; }
    // The amount each shown material row asks for, in the materials' order.
    const std::vector<int>& GetRequiredAmounts() const { return required; }
    bool IsMaterialShort() const { return materialShort; }
    int GetProgress() const;
    int GetStepCount() const { return stepCount; }
    uint64_t GetNextStepTime() const { return nextStepTime; }
    const TitledItemSlot& GetItemSlot() const { return *itemSlot; }
    GameTooltip& GetItemTooltip() const { return *itemTooltip; }
    const GUILinearLayout& GetMaterialsColumn() const { return *materialsColumn; }
    const GUIText& GetAmountLabel() const { return *amountLabel; }
    const ItemUpgradeAnimation& GetAnimation() const { return *animation; }

private:
    void InitializeSlot();
    void InitializeMaterials();
    void InitializeButtons();
    void SetMaterials();
    void AddMaterialRow(const ItemUpgradeMaterial& material, int amount);
    int TierRow() const;
    void StepProgress();
    void FinishEnchanting();
    void LayoutIdle();
    void LayoutEnchanting();

    Requests requests;
    std::function<uint64_t()> clock;
    bool enchanting = false;
    uint64_t startTime = 0;
    uint64_t nextStepTime = 0;
    int stepCount = 0;
    ItemUpgradeData data;
    uint16_t placedId = 0;
    std::vector<ItemUpgradeMaterial> materials;
    std::vector<int> required;
    bool materialShort = false;
    std::vector<int> locks;
    std::unique_ptr<Thing> placed;
    std::unique_ptr<Thing> animated;
    std::unique_ptr<Thing> result;
    // The material pictures the rows show, freed with the rows.
    std::vector<std::unique_ptr<Thing>> materialThings;
    Position placedFrom{0, 0, 0};
    TitledItemSlot* itemSlot = nullptr;
    GameTooltip* itemTooltip = nullptr;
    GUILinearLayout* materialsColumn = nullptr;
    GUIControl* enchantingView = nullptr;
    TitledItemSlot* resultSlot = nullptr;
    GUIButton* enchantButton = nullptr;
    GUIButton* cancelButton = nullptr;
    ItemUpgradeAnimation* animation = nullptr;
    GUIProgressBar* progressBar = nullptr;
    GUIText* amountLabel = nullptr;
};
