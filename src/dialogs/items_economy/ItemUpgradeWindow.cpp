/*
 * Runs an enchantment from the placed item to the result window. PlaceItem looks up the recipe,
 * takes the item and fills the material rows through SetMaterials, which ToggleLock calls again as
 * locks change the cost. Enchant only sends the request; StartEnchanting begins the animation,
 * which StepProgress moves on from Draw. Once ShowResult has brought the result and the bar is
 * full, FinishEnchanting passes both items to the result window and empties this one. The slots
 * show items owned here, so a slot has to let go before its item is freed.
 */
#include "dialogs/items_economy/ItemUpgradeWindow.h"

#include "dialogs/items_economy/ItemUpgradeAnimation.h"
#include "dialogs/items_economy/ItemUpgradeResultWindow.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/GUIButton.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/GUIFrame.h"
#include "panels/GameTooltip.h"
#include "panels/ItemSlot.h"
#include "panels/TitledItemSlot.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* SlotTitle = "Drag equipment to enchant";
constexpr const char* RefusedTitle = "That item can't be enchanted.";
constexpr const char* TalvriniumHint = "Talvrinium is used to enhance equipment.\nIt's dropped by the Daily Boss.";
constexpr int MaterialsLeft = 120;
constexpr int MaterialsTop = 340;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 25;
constexpr int MaterialSlotSize = 32;
constexpr int ResultTop = 140;
constexpr uint8_t HighestTier = 3;
// Lock surcharge of LockMaterial by tier row and number of locks.
constexpr int LockSurcharge[3][3] = {{10, 20, 30}, {25, 50, 75}, {50, 100, 150}};
// The flicker's pause grows by this per step, between these bounds.
constexpr uint32_t StepGrowth = 10;
constexpr uint32_t ShortestStep = 50;
constexpr uint32_t LongestStep = 3000;

} // namespace

ItemUpgradeWindow::ItemUpgradeWindow(Requests requests, std::function<uint64_t()> clock)
    : requests(std::move(requests)), clock(std::move(clock)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Enchanting");
    InitializeSlot();
    InitializeMaterials();
    InitializeButtons();
}

// The slots never free what they show: they let go before the items go.
ItemUpgradeWindow::~ItemUpgradeWindow() {
    itemSlot->SetItem(nullptr);
    resultSlot->SetItem(nullptr);
    materialsColumn->DeleteChildren();
}

void ItemUpgradeWindow::InitializeSlot() {
    auto* frame = new GUIFrame;
    frame->SetRect(10, 30, Width - 20, Height - 90);
    AddChild(frame, true);
    itemSlot = new TitledItemSlot;
    itemSlot->SetTitle(SlotTitle);
    itemSlot->SetPosition(Width / 2 - ItemSlot::DefaultSize / 2, 80);
    AddChild(itemSlot, true);
    itemTooltip = new GameTooltip;
    itemTooltip->SetFlag(GUIControlFlag::Hidden, true);
    itemTooltip->lockCallback = [this](int attribute) { return ToggleLock(attribute); };
    AddChild(itemTooltip, true);
    // Built here but attached in InitializeButtons, which puts it into enchantingView;
    // InitializeSlot therefore has to run first.
    resultSlot = new TitledItemSlot;
}

void ItemUpgradeWindow::InitializeMaterials() {
    materialsColumn = new GUILinearLayout(1);
    materialsColumn->SetPosition(MaterialsLeft, MaterialsTop);
    AddChild(materialsColumn, true);
    amountLabel = AddDialogText(*this, "0", 0, 0);
    amountLabel->SetTooltipText(TalvriniumHint);
}

void ItemUpgradeWindow::InitializeButtons() {
    int enchantLeft = (Width - 220) / 2;
    int top = Height - 20 - ButtonHeight;
    enchantButton = AddDialogButton(*this, "Enchant", EnchantId, enchantLeft, top, ButtonWidth, ButtonHeight);
    enchantButton->onClick = [this](int, int) { Enchant(); };
    cancelButton = AddDialogButton(*this, "Cancel", CancelId, enchantLeft + 120, top, ButtonWidth, ButtonHeight);
    cancelButton->onClick = [this](int, int) { CloseDialogToChat(*window->GetGUI(), WindowId); };
    enchantingView = new GUIControl;
    enchantingView->SetRect(0, 0, Width, Height);
    enchantingView->AddChild(resultSlot, true);
    animation = new ItemUpgradeAnimation(clock);
    enchantingView->AddChild(animation, true);
    progressBar = new GUIProgressBar;
    progressBar->SetRect(30, Height - 180, Width - 60, 25);
    progressBar->SetText("Enchanting...");
    enchantingView->AddChild(progressBar, true);
    enchantingView->SetFlag(GUIControlFlag::Hidden, true);
    AddChild(enchantingView, true);
}

void ItemUpgradeWindow::SetUpgradeData(const ItemUpgradeData& given) {
    data = given;
    amountLabel->text = std::to_string(static_cast<int32_t>(data.titleCount));
}

void ItemUpgradeWindow::PlaceItem(std::unique_ptr<Thing> item, Position from) {
    // While enchanting the slot is not shown: the item being enchanted stays until the result
    // window has it.
    if (!item || enchanting)
        return;
    // An id above 0xFFFF is refused before the cast, which would cut 65537 down to 1 and could
    // find another item's recipe.
    const ItemUpgradeRecipe* recipe = item->GetId() <= 0xFFFF ? data.FindRecipe(static_cast<uint16_t>(item->GetId())) : nullptr;
    if (!recipe) {
        itemSlot->SetTitle(RefusedTitle);
        return;
    }
    locks.clear();
    itemSlot->SetItem(nullptr);
    placed = std::move(item);
    placedFrom = from;
    itemSlot->SetItem(placed.get());
    placedId = recipe->itemId;
    // A copy, so the rows keep their recipe when SetUpgradeData replaces data.
    materials = recipe->materials;
    // Enabled before SetMaterials, which can only disable it, when a material is short.
    enchantButton->SetFlag(GUIControlFlag::Disabled, false);
    itemSlot->SetHighlighted(false);
    itemTooltip->SetFlag(GUIControlFlag::Hidden, false);
    itemTooltip->BuildItemTooltip(ItemTypes::GetInstance().Get(placedId), placed.get(), 1, TooltipBuildFlag::LockMode);
    itemTooltip->SetEquipmentLocksEnabled(true);
    SetMaterials();
}

// Unlocks a held attribute or locks a new one at the end of the list; with MaxLocks held, a
// further one changes nothing and gives false. The rows are rebuilt either way, since the
// surcharge depends on the number of locks.
bool ItemUpgradeWindow::ToggleLock(int attribute) {
    bool locked = false;
    auto held = std::find(locks.begin(), locks.end(), attribute);
    if (held != locks.end())
        locks.erase(held);
    else if (locks.size() < MaxLocks) {
        locks.push_back(attribute);
        locked = true;
    }
    SetMaterials();
    itemTooltip->SetEquipmentLocksEnabled(locks.size() < MaxLocks);
    return locked;
}

// Row of the amounts and of LockSurcharge: tier 0, tier 1 or no item gives 0, tier 2 gives 1,
// higher tiers give 2.
int ItemUpgradeWindow::TierRow() const {
    int tier = placed ? placed->GetTier() : 0;
    if (tier <= 1)
        return 0;
    return tier == 2 ? 1 : 2;
}

void ItemUpgradeWindow::SetMaterials() {
    // The rows go before materialThings, because their slots point at those things.
    materialsColumn->DeleteChildren();
    materialThings.clear();
    required.clear();
    materialShort = false;
    GUIText* heading = AddDialogText(*materialsColumn, "Materials required", 0, 0);
    heading->SetMargin(0, 0, 15, 0);
    int row = TierRow();
    for (const ItemUpgradeMaterial& material : materials) {
        // With a tier 2 item, a LockMaterial amount of 5 and two locks, row 1 and column 1 of the
        // surcharge add 50, giving 55. Without locks the column index would wrap below 0, hence
        // the check.
        int amount = material.amounts[static_cast<size_t>(row)];
        if (material.itemId == LockMaterial && !locks.empty())
            amount += LockSurcharge[row][std::min(locks.size(), MaxLocks) - 1];
        AddMaterialRow(material, amount);
    }
    // Only disables; Layout enables the button again once nothing is short.
    if (materialShort)
        enchantButton->SetFlag(GUIControlFlag::Disabled, true);
}

void ItemUpgradeWindow::AddMaterialRow(const ItemUpgradeMaterial& material, int amount) {
    // Kept for hidden rows too, so required lines up with materials by index.
    required.push_back(amount);
    auto* row = new GUILinearLayout(0);
    row->SetMargin(0, 0, 10, 0);
    auto thing = std::make_unique<Thing>();
    thing->SetId(material.itemId);
    thing->SetCount(amount);
    auto* slot = new ItemSlot(0, 0);
    slot->SetSize(MaterialSlotSize, MaterialSlotSize);
    slot->SetMargin(0, 10, 0, 0);
    slot->SetItem(thing.get());
    row->AddChild(slot, true);
    auto* texts = new GUILinearLayout(1);
    AddDialogText(*texts, ItemTypes::GetInstance().GetName(material.itemId), 0, 0);
    const char* where = material.itemId == Talvrinium ? " on character" : " in inventory";
    GUIText* held = AddDialogText(*texts, std::to_string(material.owned) + where, 0, 0);
    row->AddChild(texts, true);
    row->SetFlag(GUIControlFlag::Hidden, thing->GetCount() == 0);
    materialThings.push_back(std::move(thing));
    materialsColumn->AddChild(row, true);
    // Attached, the row took the window's colours: a short amount turns red after it.
    if (material.owned < static_cast<uint32_t>(std::max(amount, 0))) {
        held->textColor = ShortColour;
        materialShort = true;
    }
}

void ItemUpgradeWindow::Enchant() {
    if (placed && requests.enchant)
        requests.enchant(placedId, placedFrom, locks);
}

void ItemUpgradeWindow::StartEnchanting() {
    // The flicker changes this copy's tier; the placed item keeps its own, which StepProgress
    // needs as the lowest.
    animated = placed ? std::make_unique<Thing>(*placed) : nullptr;
    enchanting = true;
    startTime = clock();
    stepCount = 0;
    nextStepTime = 0;
    animation->Reset();
}

// Takes over both items. While enchanting they wait for StepProgress to find the bar full; with no
// animation running, the result window opens at once.
void ItemUpgradeWindow::ShowResult(std::unique_ptr<Thing> before, std::unique_ptr<Thing> after) {
    itemSlot->SetItem(nullptr);
    placed = std::move(before);
    itemSlot->SetItem(placed.get());
    itemTooltip->BuildItemTooltip(nullptr, nullptr, 0, 0);
    result = std::move(after);
    if (!enchanting)
        FinishEnchanting();
}

int ItemUpgradeWindow::GetProgress() const {
    if (!enchanting)
        return 0;
    // In whole percent, cut down: 3000 ms gives 40, 7499 ms gives 99, and from 7500 ms on it stays
    // 100.
    uint64_t passed = clock() - startTime;
    return static_cast<int>(std::min<uint64_t>(100, passed * 100 / ProgressMilliseconds));
}

const Thing* ItemUpgradeWindow::GetShownResult() const {
    return resultSlot->GetSlot()->GetItem();
}

void ItemUpgradeWindow::StepProgress() {
    uint64_t now = clock();
    int progress = GetProgress();
    progressBar->percent = progress;
    // Both are needed: when the bar fills before the result has come, the flicker goes on at 100
    // percent.
    if (progress >= 100 && result) {
        FinishEnchanting();
        return;
    }
    if (now <= nextStepTime)
        return;
    if (animated) {
        uint8_t tier = animated->GetTier();
        uint8_t base = placed ? placed->GetTier() : 0;
        // Cycles upward from the item's own tier: tier 0 shows 2, 3, 1, 2, 3 and so on, tier 2
        // shows 3, 2, 3, 2.
        animated->SetTier(tier == HighestTier ? std::max<uint8_t>(1, base) : std::max<uint8_t>(1, tier) + 1);
        resultSlot->SetItem(progress >= ResultShownAt && result ? result.get() : animated.get());
    }
    ++stepCount;
    // Steps 1 to 5 wait 50 ms, step 20 waits 200 ms, and step 300 reaches the limit of 3000 ms.
    nextStepTime = now + std::min(LongestStep, std::max(ShortestStep, StepGrowth * static_cast<uint32_t>(stepCount)));
}

// Opens the result window when the interface and both items are there, and clears the
// enchantment's state in either case, so the window takes a new item afterwards.
void ItemUpgradeWindow::FinishEnchanting() {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    if (gui && placed && result) {
        gui->FinishRemoval(ItemUpgradeResultWindow::WindowId);
        auto* shown = dynamic_cast<ItemUpgradeResultWindow*>(gui->FindWindow(ItemUpgradeResultWindow::WindowId));
        if (!shown) {
            shown = new ItemUpgradeResultWindow({requests.keep, requests.upgrade});
            gui->AddControl(shown, true);
            shown->CenterOnScreen();
        }
        // SetItems copies both, so they can be freed below, once the slots have let go.
        shown->SetItems(*placed, *result);
    }
    enchanting = false;
    nextStepTime = 0;
    stepCount = 0;
    itemSlot->SetItem(nullptr);
    resultSlot->SetItem(nullptr);
    placed.reset();
    animated.reset();
    result.reset();
    materialsColumn->DeleteChildren();
    materialThings.clear();
    required.clear();
    materialShort = false;
    locks.clear();
}

void ItemUpgradeWindow::Layout() {
    GUIDialog::Layout();
    materialsColumn->SetFlag(GUIControlFlag::Hidden, enchanting);
    itemSlot->SetFlag(GUIControlFlag::Hidden, enchanting);
    itemTooltip->SetFlag(GUIControlFlag::Hidden, enchanting || !placed);
    enchantingView->SetFlag(GUIControlFlag::Hidden, !enchanting);
    KGUI* gui = window ? window->GetGUI() : nullptr;
    bool resultOpen = gui && gui->FindOpenWindow(ItemUpgradeResultWindow::WindowId);
    // Both buttons are set from the state at each layout, so no other method has to enable them
    // when the result window closes.
    cancelButton->SetFlag(GUIControlFlag::Disabled, enchanting || resultOpen);
    enchantButton->SetFlag(GUIControlFlag::Disabled, enchanting || resultOpen || materialShort);
    if (enchanting)
        LayoutEnchanting();
    else
        LayoutIdle();
    // Fitted first, since the text's width is needed to hold its right edge 26 pixels inside the
    // window.
    amountLabel->FitToText();
    amountLabel->SetPosition(x + width - 26 - amountLabel->requestedWidth, y + 42);
    // Its own colour, which attaching the window to the interface replaced with the theme's.
    amountLabel->textColor = AmountColour;
}

void ItemUpgradeWindow::LayoutEnchanting() {
    resultSlot->SetPosition(x + width / 2 - resultSlot->requestedWidth / 2, y + ResultTop);
    // Taken from the slot's new position, so the slot is placed first; the strip ends 21 pixels
    // short of the middle, at 210 - 21 = 189.
    int stripTop = resultSlot->y + 14;
    animation->SetRect(x, stripTop, width / 2 - 21, y + height - stripTop);
    enchantingView->SetRect(x, y, width, height);
}

void ItemUpgradeWindow::LayoutIdle() {
    int count = static_cast<int>(materials.size());
    int tooltipHeight = placed ? itemTooltip->height : 0;
    // Centres slot, description and rows as one block, with 40 pixels for each material and 80
    // more. With height 640, three materials, a slot 64 high and no item: 20 + 275 - (64 + 200) /
    // 2 = 163.
    int slotTop = 20 + ((height - 90) / 2 - (itemSlot->GetSlot()->requestedHeight + 40 * (count + 2) + tooltipHeight) / 2);
    itemSlot->SetPosition(x + width / 2 - itemSlot->requestedWidth / 2, y + slotTop);
    itemTooltip->SetPosition(x + width / 2 - itemTooltip->width / 2, itemSlot->y + 60);
    materialsColumn->SetPosition(x + MaterialsLeft, itemTooltip->y + itemTooltip->height + 20);
}

void ItemUpgradeWindow::Draw() {
    GUIDialog::Draw();
    // The only call of StepProgress, so the end of the animation is noticed at a draw.
    if (enchanting)
        StepProgress();
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    int sprite = Thing::GetSpriteIndex(Talvrinium, 1, nullptr);
    if (graphics && sprites && sprite > 0)
        if (Texture* texture = sprites->GetTexture(static_cast<unsigned>(sprite)))
            graphics->DrawSprite(texture, amountLabel->x - 30, amountLabel->y - 8);
}
