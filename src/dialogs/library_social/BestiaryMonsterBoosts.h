#pragma once
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUICheckbox;
class GUITabgroup;
class ItemSlot;
class Thing;

// One payment option of a boost: the currency item with the amount to pay, and "Buy" (a left
// click is button 0, a right press button 1), disabled while the amount is below 1.
class BestiaryMonsterBoostItem : public GUIControl {
public:
    static constexpr int Width = 48;
    static constexpr int Height = 74;
    static constexpr int SlotSize = 44;
    static constexpr int BuyTop = 48;
    static constexpr int BuyWidth = 44;
    static constexpr int BuyHeight = 24;

    BestiaryMonsterBoostItem();
    ~BestiaryMonsterBoostItem() override;

    // Shows amount - offset of the currency item, held within the range of an int.
    void SetOffer(int currencyItem, int amount, int offset);
    void Layout() override;

    std::function<void(int currencyItem, int button)> onClick;

    const Thing& GetThing() const { return *thing; }
    GUIButton* GetBuyButton() const { return buyButton; }

private:
    void Click(int button);

    std::unique_ptr<Thing> thing;
    ItemSlot* slot;
    GUIButton* buyButton;
};

// The boosts of a monster page: a tab for each boost kind, "One hour" or "Two hours", and the
// payment options of the chosen kind; while that boost runs or cools down, the time left instead.
// A purchase changes nothing here: the new times come with the next bestiary list. The tab
// highlights and the shown state follow the clocks once a second.
class BestiaryMonsterBoosts : public GUIControl {
public:
    static constexpr int Width = 300;
    static constexpr int Height = 200;
    static constexpr int TabsWidth = 294;
    static constexpr int TabSize = 73;
    static constexpr int PanelTop = 48;
    static constexpr int PanelHeight = 80;
    static constexpr int OptionGap = 10;
    static constexpr uint32_t RefreshMs = 1000;
    // Durations sent with a purchase.
    static constexpr int OneHour = 0;
    static constexpr int TwoHours = 1;

    // The buy function's arguments: the boost, the currency item, the duration and the button.
    using BuyFunction =
        std::function<void(const MonsterPlayerBoost& boost, int currencyItem, int duration, int button)>;

    // The window's clock in milliseconds and the wall clock in Unix seconds.
    BestiaryMonsterBoosts(std::function<uint32_t()> clock, std::function<int64_t()> unixSeconds);
    ~BestiaryMonsterBoosts() override;

    void SetBoosts(const std::vector<MonsterPlayerBoost>& list);
    void SetBoost(const MonsterPlayerBoost& boost);
    void Refresh();
    void Draw() override;

    BuyFunction onBuy;

    GUITabgroup* GetTabs() const { return tabs; }
    GUICheckbox* GetOneHourBox() const { return oneHourBox; }
    GUICheckbox* GetTwoHoursBox() const { return twoHoursBox; }
    const std::vector<BestiaryMonsterBoostItem*>& GetItems() const { return items; }
    bool AreOptionsShown() const { return optionsShown; }
    // The status drawn in place of the options, empty while they are shown.
    const std::string& GetStatus() const { return status; }
    int GetDuration() const { return duration; }

private:
    bool NeedsRebuild(const std::vector<MonsterPlayerBoost>& list) const;
    void Rebuild();
    void SetDuration(int value);
    void PlaceItems();

    std::function<uint32_t()> clock;
    std::function<int64_t()> unixSeconds;
    std::vector<MonsterPlayerBoost> boosts;
    int selected = 0;
    uint32_t lastRefresh = 0;
    GUITabgroup* tabs = nullptr;
    GUICheckbox* oneHourBox = nullptr;
    GUICheckbox* twoHoursBox = nullptr;
    std::vector<BestiaryMonsterBoostItem*> items;
    int duration = OneHour;
    MonsterPlayerBoost current;
    bool optionsShown = true;
    std::string status;
    std::string statusTime;
};
