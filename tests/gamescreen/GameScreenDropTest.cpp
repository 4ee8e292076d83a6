// Drops onto the windows that take them inside the started client: the market, the shop list,
// the action editor, the action bar and the item upgrade window each receive what the drag
// carried, and a thing from the map that cannot go there is moved instead.
#include "DevServer.h"
#include "GameDialogsOf.h"
#include "EnteredGameScreen.h"
#include "WaitUntil.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/ClickRules.h"
#include "gamescreen/GameScreenClicks.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "stores/HotkeyStore.h"
#include "panels/Container.h"
#include "panels/FishingWindow.h"
#include "panels/Inventory.h"
#include "panels/ItemSlot.h"
#include "panels/PetSideWindow.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "stores/EquipmentStore.h"
#include "stores/PlayerStore.h"

#include <nlohmann/json.hpp>
#include <cstdio>
#include <functional>
#include <optional>

using namespace ClickRules;

namespace {

constexpr int ContainerIndex = 2;
constexpr Position FirstContainerSlot{ContainerX, ContainerIndex, 1};
constexpr int MarketId = 196;
constexpr int ShopListId = 125;
constexpr int ActionEditorId = 138;

class GameScreenDropTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        gui = client.App().GetWindow()->GetGUI();
        Container& container = OpenCoinContainer(ContainerIndex, 4);
        GUIControl* window = gui->FindControl(container.GetWindowId());
        ASSERT_NE(window, nullptr);
        slotX = window->x + 8 + 10;
        slotY = window->y + 24 + 10;
        ASSERT_EQ(container.HitTest(slotX, slotY), 0);
        PutCoins(pile, 5);
    }

    // A window of that id over the target square; the item upgrade window is its own class, and
    // the shop list is the real one of an NPC that buys coins, on its sell tab.
    void OpenWindowOverTarget(int id) {
        auto [x, y] = ScreenPoint(target);
        if (id == ShopListId) {
            ShoplistWindow& shop = *Dialogs().shoplistWindow;
            shop.ClearOffers();
            shop.OpenWindow();
            shop.AddOffer({static_cast<uint16_t>(Coins), 1, 1, false, 0});
            shop.FillList();
            // Moved whole, its controls with it: they lie where it is drawn.
            GUIDialog* window = gui->FindWindow(ShopListId);
            window->MoveBy(x - 40 - window->x, y - 40 - window->y);
            client.RunOneFrame();
            return;
        }
        GUIDialog* window = nullptr;
        if (id == ItemUpgradeWindow::WindowId) {
            // One that takes coins, so that a drop which arrives is placed.
            auto* upgrade = new ItemUpgradeWindow({}, [] { return 0u; });
            ItemUpgradeData coinsEnchantable;
            coinsEnchantable.recipes.push_back({static_cast<uint16_t>(Coins), {}});
            upgrade->SetUpgradeData(coinsEnchantable);
            window = upgrade;
        } else {
            window = new GUIDialog;
        }
        window->id = id;
        window->SetRect(x - 40, y - 40, 80, 80);
        gui->AddControl(window, true);
        client.RunOneFrame();
    }

    void Drag(int fromX, int fromY, int toX, int toY) {
        Pointer(EventLeftDown, fromX, fromY);
        screen->OnEvent({EventMouseMove, toX, toY, 0});
        Pointer(EventLeftUp, toX, toY);
    }

    GameDialogs& Dialogs() { return DialogsOf(*screen); }

    DevServer server;
    KGUI* gui = nullptr;
    int slotX = 0;
    int slotY = 0;
    const Position pile{Start.x + 1, Start.y, Start.z};
    const Position target{Start.x + 3, Start.y + 2, Start.z};
};

} // namespace

TEST_F(GameScreenDropTest, AContainerWindowOfAnyIndexTakesPressesOnItsSlots) {
    screen->CloseContainer(ContainerIndex);
    for (int index : {0, 50, 51, 120, 254}) {
        Container& container = OpenCoinContainer(index, 4);
        GUIControl* window = gui->FindWindow(container.GetWindowId());
        ASSERT_NE(window, nullptr) << index;
        int x = window->x + 8 + 10;
        int y = window->y + 24 + 10;
        ASSERT_EQ(container.HitTest(x, y), 0) << index;
        GameScreenClicks clicks(*screen);
        EXPECT_EQ(clicks.WindowPositionAt(x, y), (Position{ContainerX, index, 1})) << index;
        EXPECT_FALSE(clicks.IsPointCovered(x, y, true)) << index;
        screen->CloseContainer(index);
        client.RunOneFrame();
    }
}

TEST_F(GameScreenDropTest, EachWindowReceivesWhatIsDroppedOnIt) {
    enum Window { Market, ShopList, ActionEditor, ActionBar, ItemUpgrade };
    struct Case {
        const char* name;
        Window window;
        bool fromContainer;
        // Where a move of the stack would go instead; nothing when the window takes the drop.
        std::optional<Position> movedTo;
    };
    const Case cases[] = {
        {"market, from a container", Market, true, std::nullopt},
        {"market, from the map", Market, false, Position{SlotX, MarketY, WindowZ}},
        {"shop list", ShopList, false, std::nullopt},
        {"action editor", ActionEditor, true, std::nullopt},
        {"action bar", ActionBar, false, std::nullopt},
        {"item upgrade, from a container", ItemUpgrade, true, std::nullopt},
        {"item upgrade, from the map", ItemUpgrade, false, Position{ItemUpgradeX, 0, 0}},
    };
    const int windowIds[] = {MarketId, ShopListId, ActionEditorId, 0, ItemUpgradeWindow::WindowId};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [toX, toY] = ScreenPoint(target);
        if (c.window == ActionBar) {
            screen->actionbox->x = static_cast<float>(toX - 20);
            screen->actionbox->y = static_cast<float>(toY - 20);
            screen->actionbox->width = screen->actionbox->height = 40;
            screen->actionbox->slots[0].x = static_cast<float>(toX - 17);
            screen->actionbox->slots[0].y = static_cast<float>(toY - 17);
            screen->actionbox->slots[0].visible = true;
        } else {
            OpenWindowOverTarget(windowIds[c.window]);
        }
        // On the buy offers page the market keeps the item to sell to a buyer.
        Dialogs().marketWindow->SelectPage(MarketWindow::BuyOffers);
        auto [pileX, pileY] = ScreenPoint(pile);
        if (c.fromContainer)
            Drag(slotX, slotY, toX, toY);
        else
            Drag(pileX, pileY, toX, toY);
        Position from = c.fromContainer ? FirstContainerSlot : pile;

        GUIControl* moveItems = gui->FindControl(MoveItemsDialog::WindowId);
        if (c.movedTo) {
            // A stack from the map is moved: "Move Items" asks how many, to the window's place.
            EXPECT_NE(moveItems, nullptr);
            EXPECT_EQ(screen->clickHandler->GetPressedPosition(), from);
            EXPECT_EQ(screen->clickHandler->GetReleasePosition(), *c.movedTo);
        } else {
            EXPECT_EQ(moveItems, nullptr);
            EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
        }
        MarketWindow& market = *Dialogs().marketWindow;
        auto* upgrade = dynamic_cast<ItemUpgradeWindow*>(gui->FindControl(ItemUpgradeWindow::WindowId));
        bool received = !c.movedTo;
        switch (c.window) {
        case Market:
            ASSERT_EQ(market.GetSellToBuyerItem() != nullptr, received);
            if (received) {
                EXPECT_EQ(market.GetSellToBuyerItem()->GetId(), Coins);
                EXPECT_EQ(market.GetSellToBuyerItem()->GetCount(), 25);
                EXPECT_EQ(market.GetSellToBuyerItem()->GetPosition(), from);
            }
            break;
        case ShopList: {
            // The NPC buys coins: the drop asks to sell them.
            nlohmann::json selected;
            ASSERT_TRUE(WaitUntil([&] {
                client.RunOneFrame();
                selected = nlohmann::json::parse(server.Control("game/log", R"({"opcode": 33})"))["requests"];
                return !selected.empty();
            }));
            EXPECT_EQ(selected[0]["fields"]["offer"], Coins);
            EXPECT_EQ(selected[0]["fields"]["flag"], 1);
            break;
        }
        case ActionEditor:
            EXPECT_EQ(Dialogs().actionWindow->GetGeneralActions().back().id, static_cast<int32_t>(Coins));
            break;
        case ActionBar:
            // The slot under the release's screen point uses the item from now on.
            EXPECT_EQ((*screen->hotkeyStore->GetBar(screen->actionbox->GetBar()))[0],
                      (HotkeyEntry{static_cast<int32_t>(Coins), 1, "", false}));
            break;
        case ItemUpgrade:
            ASSERT_NE(upgrade, nullptr);
            ASSERT_EQ(upgrade->GetPlacedItem() != nullptr, received);
            if (received) {
                EXPECT_EQ(upgrade->GetPlacedItem()->GetId(), Coins);
                EXPECT_EQ(upgrade->GetPlacedFrom(), from);
            }
            break;
        }

        if (moveItems) {
            ASSERT_TRUE(client.Click(MoveItemsDialog::CancelId));
        }
        for (int id : windowIds)
            if (GUIControl* window = id ? gui->FindControl(id) : nullptr)
                gui->RemoveControl(window, true);
        screen->actionbox->width = screen->actionbox->height = 0;
        market.Close();
        client.RunOneFrame();
    }
}

// While the enchantment runs the item upgrade window shows no slot: a drop on it places nothing
// and moves nothing.
TEST_F(GameScreenDropTest, ADropOnTheEnchantingWindowPlacesNothing) {
    OpenWindowOverTarget(ItemUpgradeWindow::WindowId);
    auto* upgrade = dynamic_cast<ItemUpgradeWindow*>(gui->FindControl(ItemUpgradeWindow::WindowId));
    ASSERT_NE(upgrade, nullptr);
    auto enchanted = std::make_unique<Thing>();
    enchanted->SetId(Coins);
    const Position worn{SlotX, 0, 3};
    upgrade->PlaceItem(std::move(enchanted), worn);
    const Thing* placed = upgrade->GetPlacedItem();
    ASSERT_NE(placed, nullptr);
    upgrade->StartEnchanting();
    client.RunOneFrame();

    auto [toX, toY] = ScreenPoint(target);
    Drag(slotX, slotY, toX, toY);
    EXPECT_EQ(upgrade->GetPlacedItem(), placed);
    EXPECT_EQ(upgrade->GetPlacedFrom(), worn);
    EXPECT_EQ(gui->FindControl(MoveItemsDialog::WindowId), nullptr);
}

TEST_F(GameScreenDropTest, WornItemsAreCopiedForTheMarket) {
    EquipmentStore& equipment = *screen->equipmentStore;
    equipment.GetSlot(3)->SetId(Coins);
    equipment.GetSlot(3)->SetCount(2);
    EXPECT_EQ(equipment.GetSlot(EquipmentStore::Slots), nullptr);
    EXPECT_EQ(screen->clickEnvironment->CopySlotThing({SlotX, 0, 4}), nullptr) << "an empty slot";
    EXPECT_EQ(screen->clickEnvironment->CopySlotThing({SlotX, 0, EquipmentStore::Slots}), nullptr);

    Position worn{SlotX, 0, 3};
    Dialogs().marketWindow->SelectPage(MarketWindow::BuyOffers);
    screen->clickEnvironment->DropOnWindow(DropTarget::Market, worn, 0, 0, Coins);
    const Thing* offered = Dialogs().marketWindow->GetSellToBuyerItem();
    ASSERT_NE(offered, nullptr);
    EXPECT_NE(offered, equipment.GetSlot(3)) << "a copy";
    EXPECT_EQ(offered->GetCount(), 2);
    EXPECT_EQ(offered->GetPosition(), worn);
}

// "My Market History" and the offer creation windows open in the middle of the screen, over the
// market's list of own offers: a right press on them withdraws nothing hidden under them.
TEST_F(GameScreenDropTest, ARightPressWithdrawsAnOwnOfferOnlyWhereTheMarketLiesOnTop) {
    Own().SetName("Ann");
    MarketWindow& market = *Dialogs().marketWindow;
    market.OpenWindow();
    for (uint32_t offerId = 1; offerId <= 16; ++offerId) {
        auto item = std::make_unique<Thing>();
        item->SetId(Coins);
        item->SetCount(1);
        market.AddItem(std::move(item), offerId, "Ann", 1.0f, 1, true);
    }
    market.UpdateRowControls();
    market.SelectPage(MarketWindow::MyOffers);
    client.RunOneFrame();
    const int x = client.App().GetWindow()->GetWidth() / 2;
    const int y = client.App().GetWindow()->GetHeight() / 2;
    auto* table = dynamic_cast<GUITable*>(gui->FindControl(MarketWindow::TableId));
    ASSERT_NE(table, nullptr);
    auto offerAt = [&](int py) {
        const GUITableRow* row = table->RowAt(x, py);
        for (const MarketOffer& offer : market.GetOffers())
            if (row && offer.row == row)
                return offer.offerId;
        return 0u;
    };
    ASSERT_NE(offerAt(y), 0u);
    // The row below, pressed last, differs from the one the windows cover.
    const uint32_t below = offerAt(y + 20);
    ASSERT_NE(below, 0u);
    ASSERT_NE(below, offerAt(y));

    struct Case {
        const char* name;
        int windowId;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the history", MarketWindow::HistoryWindowId, [&] { market.OpenHistory(); }, [&] { market.CloseHistory(); }},
        {"a sell offer",
         MarketWindow::SellWindowId,
         [&] {
             auto coins = std::make_unique<Thing>();
             coins->SetId(Coins);
             coins->SetCount(3);
             market.OpenCreateSellOffer(std::move(coins));
         },
         [&] { market.CloseCreateSellOffer(); }},
        {"a buy offer", MarketWindow::BuyWindowId, [&] { market.OpenCreateBuyOffer(); },
         [&] { market.CloseCreateBuyOffer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        client.RunOneFrame();
        const GUIControl* over = gui->FindWindow(c.windowId);
        ASSERT_NE(over, nullptr);
        ASSERT_TRUE(over->Contains(x, y));
        Pointer(EventRightDown, x, y);
        Pointer(EventRightUp, x, y);
        c.close();
        client.RunOneFrame();
    }
    // With nothing over the list a press withdraws the offer it shows; it comes after any the
    // covered presses sent.
    Pointer(EventRightDown, x, y + 20);
    Pointer(EventRightUp, x, y + 20);
    char expected[16];
    std::snprintf(expected, sizeof expected, "2e%02x000000", static_cast<unsigned>(below));
    std::vector<std::string> withdrawn;
    ASSERT_TRUE(WaitUntil([&] {
        withdrawn = LoggedPayloads(server, static_cast<int>(ClientOpcode::MarketOpcode46));
        return !withdrawn.empty() && withdrawn.back() == expected;
    }));
    EXPECT_EQ(withdrawn, std::vector<std::string>{expected});
}

TEST_F(GameScreenDropTest, ItemsAreDraggedFromAndOntoTheSlotsOfTheInventoryFishingAndPetWindows) {
    struct Case {
        const char* name;
        SideWindow* side;
        int id;
        int key;
    };
    const Case cases[] = {
        {"inventory", screen->inventory, GameScreenClicks::InventoryId, 7},
        {"fishing window", screen->fishingWindow, GameScreenClicks::FishingWindowId, 13},
        {"pet window", screen->petSideWindow, GameScreenClicks::PetWindowId, 16},
    };
    auto [toX, toY] = ScreenPoint(target);
    auto [pileX, pileY] = ScreenPoint(pile);
    auto expectMove = [&](Position from, Position to) {
        EXPECT_NE(gui->FindControl(MoveItemsDialog::WindowId), nullptr) << "a stack asks how many";
        EXPECT_EQ(screen->clickHandler->GetPressedPosition(), from);
        EXPECT_EQ(screen->clickHandler->GetReleasePosition(), to);
        if (gui->FindControl(MoveItemsDialog::WindowId)) {
            ASSERT_TRUE(client.Click(MoveItemsDialog::CancelId));
        }
        client.RunOneFrame();
    };
    // The pet window shows its slot while the player has a pet.
    PetRecord pet;
    pet.kind = 13425;
    pet.name = "Fang";
    screen->playerStore->SetPet(pet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->equipmentStore->GetSlot(c.key)->SetId(Coins);
        screen->equipmentStore->GetSlot(c.key)->SetCount(6);
        // The window beside the target.
        GUIDialog* dialog = c.side->GetDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->id, c.id);
        dialog->MoveBy(toX + 60 - dialog->x, toY - 50 - dialog->y);
        dialog->SetSize(170, 100);
        client.RunOneFrame();
        const Position slot{SlotX, 0, c.key};
        // The windows' own cells: the inventory's slot 7 is its first one.
        const ItemSlot* cell = c.side == screen->inventory       ? screen->inventory->GetEquipmentSlot(0)
                               : c.side == screen->fishingWindow ? screen->fishingWindow->GetSlot(c.key)
                                                                 : screen->petSideWindow->GetPetSlot();
        ASSERT_NE(cell, nullptr);
        int slotX = cell->x + 10;
        int slotY = cell->y + 10;

        Drag(slotX, slotY, toX, toY);
        expectMove(slot, target);
        Drag(pileX, pileY, slotX, slotY);
        expectMove(pile, slot);
        // Beside the slot (left of the inventory's first column) the window takes nothing.
        Drag(pileX, pileY, slotX - 20, slotY);
        EXPECT_EQ(gui->FindControl(MoveItemsDialog::WindowId), nullptr);
        EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
        gui->RemoveControl(gui->FindControl(c.id), true);
        client.RunOneFrame();
    }
}

// The player trade window's own area takes drops as offers and right presses as take-backs; the
// rest of the window takes nothing. Two entries of one group lie side by side at the target.
class GameScreenTradeDropTest : public GameScreenDropTest {
protected:
    void SetUp() override {
        GameScreenDropTest::SetUp();
        // The window is laid over squares of 32 pixels, the pile beyond it.
        client.App().GetOptions()->SetDontResize(false);
        screen->UpdateLayout();
        protocol = client.App().GetProtocol();
        TradeWindow::Requests requests;
        requests.action = [this](int action, int position) { protocol->SendTradeAction(action, position); };
        protocol->tradeWindow = new TradeWindow(*client.App().GetWindow(), "Ann", std::move(requests));
        protocol->tradeWindow->OpenWindow();
        auto [x, y] = ScreenPoint(target);
        // The target lies on the own area's second slot, the pile outside the window.
        windowX = x - 85;
        windowY = y - 58;
        GUIControl* window = gui->FindWindow(TradeWindow::WindowId);
        window->MoveBy(windowX - window->x, windowY - window->y);
        client.RunOneFrame();
        auto [pileX, pileY] = ScreenPoint(pile);
        ASSERT_FALSE(window->ContainsWithEdges(pileX, pileY));
    }
    void TearDown() override {
        delete protocol->tradeWindow;
        protocol->tradeWindow = nullptr;
    }

    // Own entries of these groups, placed by a frame.
    void Offer(const std::vector<int>& groups) {
        protocol->tradeWindow->ClearItems();
        for (int group : groups)
            protocol->tradeWindow->AddItem(Coins, true, group);
        client.RunOneFrame();
    }

    // The payloads of the trade actions the server received.
    std::vector<std::string> TradeActions() { return LoggedPayloads(server, static_cast<int>(ClientOpcode::TradeAction)); }

    Protocol* protocol = nullptr;
    int windowX = 0;
    int windowY = 0;
};

TEST_F(GameScreenTradeDropTest, DropsInTheOwnAreaAreOffersAndTheRestOfTheWindowTakesNone) {
    auto [toX, toY] = ScreenPoint(target);
    auto [pileX, pileY] = ScreenPoint(pile);
    struct Case {
        const char* name;
        std::vector<int> groups;
        int x;
        int y;
        // The offer position the stack goes to; none when the window blocks the drop.
        std::optional<int> offer;
    };
    const Case cases[] = {
        {"an empty area", {}, toX, toY, TradeWindow::NoEntry},
        {"on the second entry, counted on its own", {3, 3}, toX, toY, 1},
        {"on the area's far corner", {3, 3}, windowX + 380, windowY + 140, TradeWindow::NoEntry},
        {"below the area", {3, 3}, toX, windowY + 141, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer(c.groups);
        Drag(pileX, pileY, c.x, c.y);
        GUIControl* moveItems = gui->FindControl(MoveItemsDialog::WindowId);
        if (c.offer) {
            ASSERT_NE(moveItems, nullptr);
            EXPECT_EQ(screen->clickHandler->GetReleasePosition(), (Position{SlotX, TradeOfferY, *c.offer}));
            ASSERT_TRUE(client.Click(MoveItemsDialog::CancelId));
        } else {
            EXPECT_EQ(moveItems, nullptr);
            EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
        }
        client.RunOneFrame();
    }
    // The area's frame lights up while an item is dragged over it.
    Pointer(EventLeftDown, pileX, pileY);
    screen->OnEvent({EventMouseMove, toX, toY, 0});
    EXPECT_EQ(protocol->tradeWindow->GetDragHover().x, toX);
    EXPECT_EQ(protocol->tradeWindow->GetDragHover().y, toY);
    EXPECT_TRUE(protocol->tradeWindow->GetDragHover().dragging);
    Pointer(EventLeftUp, pileX, pileY);
    screen->OnEvent({EventMouseMove, toX, toY, 0});
    EXPECT_FALSE(protocol->tradeWindow->GetDragHover().dragging);
}

TEST_F(GameScreenTradeDropTest, AWindowOverTheOwnAreaTakesTheDropItself) {
    OpenWindowOverTarget(MarketId);
    auto [toX, toY] = ScreenPoint(target);
    auto [pileX, pileY] = ScreenPoint(pile);
    Drag(pileX, pileY, toX, toY);
    EXPECT_EQ(screen->clickHandler->GetReleasePosition(), (Position{SlotX, MarketY, WindowZ}));
}

TEST_F(GameScreenTradeDropTest, ARightPressInTheOwnAreaTakesBackTheOfferUnderIt) {
    Offer({3, 3, 0});
    auto [x, y] = ScreenPoint(target);
    auto rightPress = [&](int px, int py) {
        Pointer(EventRightDown, px, py);
        Pointer(EventRightUp, px, py);
    };
    rightPress(x, y);          // the second entry of the group: offer position 0
    rightPress(x + 40, y);     // the third entry: position 1
    rightPress(x + 120, y);    // on no entry
    rightPress(x, y + 200);    // outside the own area: nothing
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = TradeActions();
        return payloads.size() >= 3;
    }));
    EXPECT_EQ(payloads, (std::vector<std::string>{"1f040000", "1f040100", "1f04ff00"}));
}

// Move Items, opened by a drop and laid over the own area as it is where the trade window stands
// in the middle of the screen: a right press on it takes back no offer hidden under it.
TEST_F(GameScreenTradeDropTest, ARightPressOnAWindowOverTheOwnAreaTakesBackNothing) {
    Offer({3, 3, 0});
    auto [x, y] = ScreenPoint(target);
    auto [pileX, pileY] = ScreenPoint(pile);
    auto rightPress = [&](int px, int py) {
        Pointer(EventRightDown, px, py);
        Pointer(EventRightUp, px, py);
    };
    Drag(pileX, pileY, x, y);
    GUIControl* moveItems = gui->FindWindow(MoveItemsDialog::WindowId);
    ASSERT_NE(moveItems, nullptr);
    moveItems->MoveBy(x - 20 - moveItems->x, y - 20 - moveItems->y);
    client.RunOneFrame();
    ASSERT_TRUE(moveItems->Contains(x, y));
    rightPress(x, y);
    ASSERT_TRUE(client.Click(MoveItemsDialog::CancelId));
    client.RunOneFrame();
    // The next offer's press, with nothing over it, comes after any the covered press sent.
    rightPress(x + 40, y);
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = TradeActions();
        return !payloads.empty() && payloads.back() == "1f040100";
    }));
    EXPECT_EQ(payloads, std::vector<std::string>{"1f040100"});
}

// Scrolled a row down, the own area's first row lies just above the area, its slots' foot on the
// edge the row in view starts at and showing at most a sliver: a right press or a drop on that
// edge, or above it, acts on what shows, never on an offer out of view.
TEST_F(GameScreenTradeDropTest, AnOfferScrolledOutOfViewTakesNoPressNorDrop) {
    Offer(std::vector<int>(16, 0));
    auto& scrollbar = *dynamic_cast<GUIScrollbar*>(gui->FindControl(TradeWindow::OwnScrollbarId));
    const int arrowX = scrollbar.x + 7;
    const int arrowY = scrollbar.y + scrollbar.height - 5;
    gui->OnMouseMove(arrowX, arrowY);
    gui->OnMouseDown(arrowX, arrowY, 0);
    gui->OnMouseUp(arrowX, arrowY, 0);
    client.RunOneFrame();
    ASSERT_EQ(scrollbar.value, 1) << "the down arrow steps one row";
    auto [pileX, pileY] = ScreenPoint(pile);
    const int x = windowX + TradeWindow::OwnAreaLeft + 65;
    const int areaTop = windowY + TradeWindow::OwnAreaTop;
    struct Case {
        const char* name;
        int y;
        int offer;
    };
    const Case cases[] = {
        {"the top edge of the row in view", areaTop + 5, 9},
        {"above the row in view", areaTop + 2, TradeWindow::NoEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(pileX, pileY, x, c.y);
        ASSERT_NE(gui->FindControl(MoveItemsDialog::WindowId), nullptr);
        EXPECT_EQ(screen->clickHandler->GetReleasePosition(), (Position{SlotX, TradeOfferY, c.offer}));
        ASSERT_TRUE(client.Click(MoveItemsDialog::CancelId));
        client.RunOneFrame();
        Pointer(EventRightDown, x, c.y);
        Pointer(EventRightUp, x, c.y);
    }
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = TradeActions();
        return payloads.size() >= 2;
    }));
    EXPECT_EQ(payloads, (std::vector<std::string>{"1f040900", "1f04ff00"}));
}
