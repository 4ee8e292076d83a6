#pragma once
#include "protocol/EconomyRecords.h"
#include "protocol/ItemUpgradeRecords.h"
#include "protocol/PresentationRecords.h"

#include <string>
#include <vector>

// The windows of trade, housing and looks as the server's messages change them: the market, the
// house auction and management, the loot rewards, the summon list, the outfit window, the
// enchanting window and the NPC sell window. The
// game screen's dialogs implement it; the handlers reach it through the game screen. Records come
// by reference to what the handler keeps for the next message: a window copies what it keeps.
class EconomyWindowPort {
public:
    virtual ~EconomyWindowPort() = default;
    // Offers for the market; a new page first frees the offers and the history, keeps the bank
    // balance and opens the window. The rows are filtered after the last. The rows' item details
    // move onto the window's items.
    virtual void ShowMarketItems(MarketItemsPage& page) = 0;
    // Appended to the market's history.
    virtual void AddMarketHistory(const std::vector<MarketHistoryEntry>& entries) = 0;
    // Appended to the items a buy offer may ask for; never cleared by the server.
    virtual void AddMarketItemChoices(const std::vector<MarketItemChoice>& choices) = 0;
    // The house list is replaced, then the window opens (open: the player may bid).
    virtual void ShowHouseBidding(bool open, const std::vector<HouseAuction>& houses) = 0;
    // The house window is emptied, filled and opened.
    virtual void ShowHouseManagement(const HouseManagement& house) = 0;
    virtual void OpenLootDialog(const std::vector<LootReward>& rewards, const std::string& title,
                                const std::string& text) = 0;
    virtual void OpenSummonList(const std::vector<SummonEntry>& monsters) = 0;
    // The outfit window's looks are replaced and it opens, marking the own creature's look.
    virtual void ShowOutfitChoices(const OutfitChoices& choices) = 0;
    // The enchanting window (GUI id 384) opens when it is not open, then takes the recipes and
    // the count its title shows; or starts enchanting; or shows the item before and after.
    virtual void SetItemUpgradeData(const ItemUpgradeData& data) = 0;
    virtual void StartEnchanting() = 0;
    virtual void ShowItemUpgradeResult(ItemUpgradeItem before, ItemUpgradeItem after) = 0;
    // Closes the enchanting window when it is open.
    virtual void CloseItemUpgradeWindow() = 0;
    // The NPC sell window (GUI id 383) opens when it is not open, then takes the item type its
    // title names, the value its totals use and the two price modifiers.
    virtual void OpenShopTrade(int itemId, uint32_t value, int firstModifier, int secondModifier) = 0;
    // The open sell window takes the items; with none open they are dropped.
    virtual void UpdateShopTradeItems(std::vector<ShopTradeItem> items, bool refresh) = 0;
    // Closes the sell window when it is open.
    virtual void CloseShopTrade() = 0;
};
