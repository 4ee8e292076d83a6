// The game screen's dialogs as the server's economy messages change them: market, house auction
// and management, loot rewards, summons, the outfit window, the enchanting window and the NPC sell window.
#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "dialogs/items_economy/ShopTradeWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/library_social/HouseWindow.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <cstdint>

// Carries the server's economy data into the windows that show it. Resident dialogs are reached
// through their members, while the enchanting and sell windows are looked up in the GUI tree by
// WindowId. Each enchanting message except the closing one goes through OpenItemUpgradeWindow, so
// whichever comes first builds the window. The sell window moves between the tree and
// parkedShopTrade, and its items are taken only while it is in the tree.
void GameDialogs::ShowMarketItems(MarketItemsPage& page) {
    if (!marketWindow)
        return;
    // Read once for the message's items, as each new Thing would.
    marketWindow->ShowItems(page, page.rows.empty() ? 0 : static_cast<uint32_t>(KWindow::GetTicks()));
}

void GameDialogs::AddMarketHistory(const std::vector<MarketHistoryEntry>& entries) {
    if (!marketWindow)
        return;
    for (const MarketHistoryEntry& entry : entries)
        marketWindow->AddHistory(entry);
}

void GameDialogs::AddMarketItemChoices(const std::vector<MarketItemChoice>& choices) {
    if (!marketWindow)
        return;
    for (const MarketItemChoice& choice : choices)
        marketWindow->AddCatalogueEntry(choice.itemId, choice.name);
}

// The houses are handed over before OpenWindow, whatever the flag says, so the dialog already
// holds this message's list when it acts on the flag.
void GameDialogs::ShowHouseBidding(bool open, const std::vector<HouseAuction>& houses) {
    if (!houseBiddingDialog)
        return;
    houseBiddingDialog->SetHouses(houses);
    houseBiddingDialog->OpenWindow(open);
}

void GameDialogs::ShowHouseManagement(const HouseManagement& house) {
    if (!houseWindow)
        return;
    // The order matters: the resident window is built on opening, so the data goes in first and
    // the controls are updated last, once they exist.
    houseWindow->SetHouse(house);
    houseWindow->OpenWindow();
    houseWindow->UpdateControls();
}

void GameDialogs::OpenLootDialog(const std::vector<LootReward>& rewards, const std::string& title,
                                 const std::string& text) {
    if (rewardWindow)
        rewardWindow->OpenWindow(rewards, title, text);
}

void GameDialogs::OpenSummonList(const std::vector<SummonEntry>& monsters) {
    if (summonMonsterDialog)
        summonMonsterDialog->OpenWindow(monsters);
}

void GameDialogs::ShowOutfitChoices(const OutfitChoices& choices) {
    // Without a creature for the local player the window gets null in place of a current outfit.
    // Otherwise it gets the address of the creature's own outfit, not a copy.
    Creature* own = parts.map.GetLocalPlayer().GetCreature();
    outfitWindow->Show(choices, own ? &own->GetOutfit() : nullptr);
}

namespace {

// The details come by non-const reference. Both callers received theirs by value, so whatever
// ApplyTo does to them stays out of the sender's records.
std::unique_ptr<Thing> MakeItem(uint16_t itemId, ItemDetails& details) {
    auto thing = std::make_unique<Thing>();
    thing->SetId(itemId);
    details.ApplyTo(*thing);
    return thing;
}

} // namespace

ItemUpgradeWindow& GameDialogs::OpenItemUpgradeWindow() {
    if (auto* open = parts.gui->FindStayingWindow<ItemUpgradeWindow>(ItemUpgradeWindow::WindowId))
        return *open;
    ItemUpgradeWindow::Requests requests;
    // Without a protocol the three requests stay unset. With one, the lambdas copy the raw
    // pointer, so the protocol must outlive the window.
    if (Protocol* protocol = parts.protocol) {
        requests.enchant = [protocol](int itemId, const Position& from, const std::vector<int>& locks) {
            protocol->SendItemUpgrade(itemId, from, locks);
        };
        requests.keep = [protocol] { protocol->SendItemUpgradeSub1(); };
        requests.upgrade = [protocol] { protocol->SendItemUpgradeSub2(); };
    }
    auto* window = new ItemUpgradeWindow(std::move(requests), parts.timeMs);
    parts.gui->AddControl(window, true);
    // Only a new window is centred; one found above was returned earlier and keeps its place.
    window->CenterOnScreen();
    return *window;
}

void GameDialogs::SetItemUpgradeData(const ItemUpgradeData& data) {
    OpenItemUpgradeWindow().SetUpgradeData(data);
}

void GameDialogs::StartEnchanting() {
    OpenItemUpgradeWindow().StartEnchanting();
}

void GameDialogs::ShowItemUpgradeResult(ItemUpgradeItem before, ItemUpgradeItem after) {
    OpenItemUpgradeWindow().ShowResult(MakeItem(before.itemId, before.details), MakeItem(after.itemId, after.details));
}

void GameDialogs::CloseItemUpgradeWindow() {
    if (GUIControl* open = parts.gui->FindWindow(ItemUpgradeWindow::WindowId))
        parts.gui->RemoveControl(open, true);
}

// The window comes from one of three places: the tree, the parked slot or a new build. For
// example, the first opening builds it, CloseShopTrade parks it, and the second opening puts that
// same object back.
void GameDialogs::OpenShopTrade(int itemId, uint32_t value, int firstModifier, int secondModifier) {
    KGUI& gui = *parts.gui;
    // One the player closed in this frame is taken back as a closed one, to open again.
    if (gui.IsRemovalQueued(ShopTradeWindow::WindowId)) {
        // Parking cancels the queued removal and keeps the window. If the slot is already taken,
        // parking returns false and FinishRemoval completes the removal, so the lookup below does
        // not find the closing window.
        ParkShopTrade();
        gui.FinishRemoval(ShopTradeWindow::WindowId);
    }
    auto* window = gui.FindWindow<ShopTradeWindow>(ShopTradeWindow::WindowId);
    if (!window) {
        if (parkedShopTrade) {
            // Releasing empties the slot, which lets the next close park the window again. The
            // tree also gets back the list node it gave up in ParkShopTrade.
            window = parkedShopTrade.release();
            gui.ReturnControl(window, true, &parkedShopTradeNodes);
        } else {
            ShopTradeWindow::Requests requests;
            if (Protocol* protocol = parts.protocol)
                requests.sell = [protocol](int item, uint32_t price, int count,
                                           const std::vector<uint32_t>& positions) {
                    protocol->SendShopTradeSell(item, price, count, positions);
                };
            window = new ShopTradeWindow(std::move(requests));
            gui.AddControl(window, true);
        }
        window->CenterOnScreen();
    }
    // Runs for all three sources, so a window that was already open switches to the new item too.
    window->SetItem(itemId, value);
    window->SetPriceModifiers(firstModifier, secondModifier);
}

void GameDialogs::UpdateShopTradeItems(std::vector<ShopTradeItem> items, bool refresh) {
    auto* window = parts.gui->FindWindow<ShopTradeWindow>(ShopTradeWindow::WindowId);
    // Items that arrive while no sell window is in the tree are dropped, and a parked window does
    // not collect them.
    if (!window)
        return;
    std::vector<std::unique_ptr<Thing>> things;
    for (ShopTradeItem& item : items)
        things.push_back(MakeItem(item.itemId, item.details));
    window->AddItems(std::move(things));
    // The selection is refreshed only after the new items are in, so that it can take them into
    // account.
    if (refresh)
        window->RefreshSelection();
}

void GameDialogs::CloseShopTrade() {
    // False means either that no window is in the tree or that the slot is taken. The lookup below
    // tells them apart, and only a window still there is removed.
    if (ParkShopTrade())
        return;
    if (GUIControl* open = parts.gui->FindWindow(ShopTradeWindow::WindowId))
        parts.gui->RemoveControl(open, true);
}

bool GameDialogs::ParkShopTrade() {
    KGUI& gui = *parts.gui;
    auto* open = gui.FindWindow<ShopTradeWindow>(ShopTradeWindow::WindowId);
    // The slot holds one window. Without this check the reset below would delete the window
    // already parked.
    if (!open || parkedShopTrade)
        return false;
    // The removal is cancelled before the window leaves the tree, so that none stays queued for an
    // object the slot now owns. Restart clears the way for the next opening before the window is
    // stored.
    gui.CancelRemoval(*open);
    gui.SetControlAside(open, parkedShopTradeNodes);
    open->Restart();
    parkedShopTrade.reset(open);
    return true;
}
