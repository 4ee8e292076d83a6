/*
 * Answers questions about the game screen for click and drag handling and carries out drops on
 * windows. WindowPositionAt turns a screen point into a Position that stands for a slot or a drop
 * area, with all zeros for nothing; IsPointCovered builds on it to decide whether a window
 * swallows the point. CopySlotThing reads such a Position back into an item, which DropOnWindow
 * hands to the dialogs. No state is kept here: each call reads the screen's current panels, stores
 * and dialogs, and where one of these is missing the answer is false, empty or no action.
 */
#include "gamescreen/GameScreenClicks.h"

#include "engine/CursorKind.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Container.h"
#include "panels/Friends.h"
#include "panels/Inventory.h"
#include "panels/Party.h"
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/EquipmentStore.h"
#include "stores/InterfaceHintStore.h"
#include "world/Thing.h"

#include <optional>

// Container windows use every second id, so the last one lies 2 * (ContainerSlots - 1) above the
// first. The range tests and the index division below rely on both constants matching the
// container's own numbering.
static_assert(GameScreenClicks::FirstContainerWindowId == Container::FirstWindowId &&
                  GameScreenClicks::LastContainerWindowId ==
                      Container::FirstWindowId + 2 * (GameScreen::ContainerSlots - 1),
              "every container window is an item window");

bool GameScreenClicks::ReadOption(const Setting& setting) {
    return screen.options->ReadBool(setting);
}

Protocol* GameScreenClicks::GetProtocol() {
    return screen.protocol;
}

// May be null; both hit tests below check for that before they use it.
KGUI* GameScreenClicks::GetGUI() {
    return screen.gui;
}

bool GameScreenClicks::IsCtrlHeld() {
    return screen.IsCtrlHeld();
}

bool GameScreenClicks::IsShiftHeld() {
    return screen.IsShiftHeld();
}

bool GameScreenClicks::IsSmartCursorOn() {
    return ReadOption(Settings::SmartCursor);
}

bool GameScreenClicks::IsMenuOptionOn() {
    return ReadOption(Settings::EnableMenu);
}

bool GameScreenClicks::IsAutoFollowOn() {
    return ReadOption(Settings::AutoFollow);
}

bool GameScreenClicks::HasCondition(int condition) {
    return screen.inventory && screen.inventory->HasCondition(condition);
}

void GameScreenClicks::ShowDragCursor(bool dragging) {
    screen.services.setCursor(dragging ? CursorKindDrag : CursorKindArrow);
}

void GameScreenClicks::ShowStatus(const std::string& text) {
    StatusText::Instance()->Show(text);
}

// True means a window takes the point and nothing beneath or inside it may react. The press flag
// matters because some windows accept a drop on release but block a press.
bool GameScreenClicks::IsPointCovered(int x, int y, bool press) {
    KGUI* gui = GetGUI();
    if (!gui)
        return false;
    // The press or release at hand fell on a window that has closed since: it was that window's.
    if (gui->FindOpenWindow(ClickRules::MoveItemsWindowId) || screen.eventWindowGone)
        return true;
    GUIControl* window = gui->OpenWindowAt(x, y);
    if (!window)
        return false;
    int id = window->id;
    bool itemWindow = id == InventoryId || id == PetWindowId || id == FishingWindowId ||
                      (id >= FirstContainerWindowId && id <= LastContainerWindowId);
    // Item windows let the point through where it hits a slot; their borders and gaps still cover
    // what lies behind.
    if (itemWindow)
        return ClickRules::IsNothing(WindowPositionAt(x, y));
    if (id == TradeWindowId)
        return !(screen.dialogs && screen.dialogs->IsPlayerTradeItemAt(x, y));
    // A release passes here so that a dragged item can be dropped on these windows. A press falls
    // through to the final return and counts as covered.
    if (!press && (id == MarketId || id == ShopListId || id == ActionEditorId || id == ItemUpgradeId))
        return false;
    return true;
}

Position GameScreenClicks::WindowPositionAt(int x, int y) {
    using namespace ClickRules;
    KGUI* gui = GetGUI();
    if (!gui)
        return {0, 0, 0};
    GUIControl* window = gui->OpenWindowAt(x, y);
    if (!window) {
        // The action bar is drawn by the screen itself, under every window.
        bool onBar = screen.actionbox && screen.actionbox->Contains(x, y);
        return onBar ? Position{SlotX, ActionBarY, WindowZ} : Position{0, 0, 0};
    }
    // Slot windows are matched by the dialog they currently show, not by id, and the slot's key
    // travels in z.
    for (const std::unique_ptr<SideWindow>& side : screen.sideWindows) {
        auto* slots = dynamic_cast<SlotSideWindow*>(side.get());
        if (slots && side->ShownDialog() == window) {
            std::optional<ItemSlotInfo> slot = slots->SlotAt(x, y);
            return slot ? Position{SlotX, 0, slot->key} : Position{0, 0, 0};
        }
    }
    if (window->id >= FirstContainerWindowId && window->id <= LastContainerWindowId) {
        // Halving undoes the id step of two: FirstContainerWindowId + 6 gives index 3. A hit on
        // slot 4 there returns {ContainerX, 3, 5}, since z is one-based; CopySlotThing subtracts
        // the one again.
        int index = (window->id - FirstContainerWindowId) / 2;
        Container* container = screen.GetContainer(index);
        int slot = container ? container->HitTest(x, y) : -1;
        return slot >= 0 ? Position{ContainerX, index, slot + 1} : Position{0, 0, 0};
    }
    // The whole window is one target, so the exact point within it makes no difference.
    if (window->id == ItemUpgradeId)
        return {ItemUpgradeX, 0, 0};
    switch (window->id) {
    case TradeWindowId: {
        // The own area: a drop there offers the item at that offer position.
        int offer = screen.dialogs ? screen.dialogs->PlayerTradeOfferAt(x, y) : -1;
        return offer >= 0 ? Position{SlotX, TradeOfferY, offer} : Position{0, 0, 0};
    }
    case MarketId:
        return {SlotX, MarketY, WindowZ};
    case ShopListId:
        return {SlotX, ShopListY, WindowZ};
    case ActionEditorId:
        return {SlotX, ActionEditorY, WindowZ};
    default:
        return {0, 0, 0};
    }
}

// The caller owns the returned copy, so it stays valid when the slot's own item changes or goes
// away. Null means there is no such slot or nothing in it; an id of 0 counts as empty.
std::unique_ptr<Thing> GameScreenClicks::CopySlotThing(Position where) {
    Thing* thing = nullptr;
    if (where.x == ClickRules::SlotX && screen.equipmentStore) {
        thing = screen.equipmentStore->GetSlot(where.z);
    } else if (ClickRules::IsContainerWindowSlot(where)) {
        Container* container = screen.GetContainer(where.y);
        thing = container ? container->SlotAt(where.z - 1) : nullptr;
    }
    if (!thing || thing->GetId() == 0)
        return nullptr;
    return std::make_unique<Thing>(*thing);
}

bool GameScreenClicks::IsContainerFull(int index) {
    Container* container = screen.GetContainer(index);
    return container && container->IsFull();
}

bool GameScreenClicks::OpenMoveItems(uint32_t itemId, int count) {
    return screen.dialogs && screen.dialogs->OpenMoveItems(static_cast<int>(itemId), count);
}

void GameScreenClicks::DropOnWindow(ClickRules::DropTarget target, Position from, int x, int y, uint32_t itemId) {
    using ClickRules::DropTarget;
    GameScreenDialogs* dialogs = screen.dialogs.get();
    switch (target) {
    case DropTarget::Market:
        // The copy is taken first and needs a filled slot; an empty one ends the drop without a
        // call. The source position is set before ownership moves to the dialog.
        if (std::unique_ptr<Thing> item = CopySlotThing(from); item && dialogs) {
            item->SetPosition(from);
            dialogs->DropOnMarket(std::move(item));
        }
        break;
    case DropTarget::ShopList:
        if (dialogs)
            dialogs->DropOnShoplist(itemId);
        break;
    case DropTarget::ActionEditor:
        if (dialogs)
            dialogs->DropOnActionEditor(itemId);
        break;
    case DropTarget::ActionBar:
        if (screen.actionbox)
            screen.actionbox->AssignItem(x, y, itemId);
        break;
    case DropTarget::ItemUpgrade: {
        // Unlike the market case, the copy is passed on unchecked, so DropOnItemUpgrade can
        // receive null along with the source position.
        if (dialogs)
            dialogs->DropOnItemUpgrade(CopySlotThing(from), from);
        break;
    }
    // A plain move has no window to notify, so nothing happens here.
    case DropTarget::Move:
        break;
    }
}

bool GameScreenClicks::IsKnownPerson(const std::string& name) {
    return screen.friends && screen.friends->Contains(name);
}

bool GameScreenClicks::IsPartyMember(const std::string& name) {
    return screen.party && screen.party->IsMember(name);
}

void GameScreenClicks::CountLoot() {
    if (screen.interfaceHintStore)
        screen.interfaceHintStore->CountLoot();
}
