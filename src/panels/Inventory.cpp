// The inventory side window: equipment slots, condition icons, the gold counter and the outfit
// and expand buttons.
#include "panels/Inventory.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "panels/ItemSlot.h"
#include "protocol/Protocol.h"
#include "stores/EquipmentStore.h"
#include "stores/PlayerStore.h"
#include "world/Position.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace {

// One cell of the slot grid: the equipment key it stands for and the sprite id handed to its
// ItemSlot as placeholder. A cell's index in the table is its display position, which differs from
// its key: index 3 holds key 4.
struct SlotLook {
    int key;
    int placeholder;
};

// Display order, three to a row; equipment slot 10 has no cell.
constexpr SlotLook SlotLooks[Inventory::EquipmentSlots] = {
    {7, 1558}, {0, 388},  {6, 392},   {4, 393},   {1, 389}, {5, 394},
    {8, 1559}, {2, 390},  {9, 1561},  {11, 1560}, {3, 391}, {12, 1560},
};
// Shown while collapsed, as one row: the slots of keys 4, 5 and 6.
constexpr int CollapsedSlots[] = {3, 5, 2};
constexpr int SlotsPerRow = 3;
constexpr int SlotGap = 3;
constexpr int SlotPanelTop = 50;
constexpr int SlotRowWidth = 149;
constexpr int SlotPanelInset = 8;

// Tooltip texts by condition id. The same id is the sprite that InternalRender draws, so a
// condition missing here still shows its icon but gets no tooltip. The map is built at the first
// call and shared afterwards.
const std::map<int, std::string>& ConditionTexts() {
    static const std::map<int, std::string> texts = {
        {14409, "Recently in combat, logout disabled."},
        {14407, "Unjustified PvP combat, logout and protection areas forbidden."},
        {14427, "Drunk, walking is harder and speech is slurred."},
        {14401, "Justified PvP combat, logout and protection areas forbidden."},
        {14268, "Blessed, no item drop at next death."},
        {14390, "Inside a protection area, safe from all attacks."},
        {14449, "PvP blessed, halved losses on death."},
        {11997, "Invisible to monsters."},
        {14258, "In a PvP zone targetable by other players."},
    };
    return texts;
}

// First coordinate of a position that means an equipment slot rather than a map square; the slot's
// key goes into the third, so key 4 becomes {0xFFFF, 0, 4}.
constexpr int EquipmentX = 0xFFFF;
constexpr int ExpandSprite = 891;
constexpr int CollapseSprite = 892;
constexpr int OutfitSprite = 9749;
constexpr int GoldIcon = 14328;
constexpr int HiddenGoldIcon = 14018;
constexpr int ExpandButtonLeft = 36;
constexpr int ExpandButtonTop = 26;
constexpr int ExpandButtonSize = 18;
constexpr int OutfitButtonLeft = 30;
constexpr int OutfitButtonTop = 4;
constexpr int OutfitButtonSize = 12;
constexpr int GoldTextHeight = 16;
constexpr uint32_t GoldTextColour = 0xffffffff;
constexpr int GoldGapShown = 14;
constexpr int GoldGapHidden = 8;
constexpr const char* ToggleText = "Click to toggle.";

constexpr int IconBarLeft = 16;
constexpr int IconBarTop = 25;
constexpr int IconBarHeight = 20;
// Taken off the dialog's width for the icon bar: at a width of 170 the bar runs from 16 to 127,
// and the expand button's frame starts at 133.
constexpr int IconBarRoom = 59;
constexpr int ExpandFrameLeft = 37;
constexpr int ExpandFrameWidth = 19;
constexpr uint32_t IconBarFill = 0x1e000000;
constexpr uint32_t IconBarFrame = 64;
constexpr uint32_t ExpandFrame = 2;
constexpr int ConditionLeft = 18;
constexpr int ConditionTop = 27;
constexpr int ConditionStep = 17;
constexpr int ConditionSize = 16;
// The condition tooltips use the area ids from here up to MaxConditionTooltips - 1 further, all
// under this dialog's serial.
constexpr int FirstConditionTooltip = 300;

} // namespace

Inventory::Inventory(int windowId, EquipmentStore& equipment, InterfaceHintStore&, PlayerStore& player)
    : SideWindow(windowId), equipment(equipment), player(player) {}

// The tooltip areas are registered with the gui, not with this window, so they have to be taken
// out before the window goes. Without a gui or a dialog there is no owner id to remove them by.
Inventory::~Inventory() {
    if (gui && GetDialog())
        RemoveConditionTooltips();
}

// Takes the display index, not the equipment key; an index outside the table gives null.
ItemSlot* Inventory::GetEquipmentSlot(int index) const {
    return index >= 0 && index < EquipmentSlots ? slots[static_cast<size_t>(index)] : nullptr;
}

// Reads the dialog without a check, so callers make sure that one exists.
int Inventory::TooltipOwner() const {
    return dialog->serial;
}

// Compares in both directions as sets, so neither order nor duplicates in the list count as a
// change. A protection-area condition that InternalRender added is dropped here when the list
// lacks it, and the next render puts it back while inProtectionArea still answers true.
void Inventory::ReplaceConditions(const std::vector<int>& ids) {
    // Sent again with every buffs message: the set keeps its nodes when nothing changed.
    bool same = std::all_of(ids.begin(), ids.end(), [this](int id) { return conditions.contains(id); }) &&
                std::all_of(conditions.begin(), conditions.end(),
                            [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
    if (same)
        return;
    conditions.clear();
    conditions.insert(ids.begin(), ids.end());
}

// Makes the slots in table order, so an index of SlotLooks or CollapsedSlots fits the slots array
// too. The panel starts with a provisional place; InternalUpdate centres it and positions the
// slots.
void Inventory::InternalInitialize() {
    slotPanel = new GUIControl;
    slotPanel->SetRect(dialog->x, dialog->y + SlotPanelTop, SlotRowWidth, 0);
    dialog->AddChild(slotPanel, true);
    for (int i = 0; i < EquipmentSlots; ++i) {
        const SlotLook& look = SlotLooks[i];
        auto* slot = new ItemSlot(look.key, look.placeholder);
        slot->SetItem(equipment.GetSlot(look.key));
        slot->SetOptionsButton(true);
        // Built from the key, so that requests name the equipment slot and not the cell; the
        // callbacks hold their own copy because they outlive this loop.
        Position position{EquipmentX, 0, look.key};
        slot->onHover = [this, position] {
            if (protocol)
                protocol->SendSlotAction(position);
        };
        slot->onOptions = [this, position, slot](int x, int y) {
            if (showItemOptions)
                showItemOptions(x, y, position, slot->GetItem());
        };
        slots[static_cast<size_t>(i)] = slot;
        slotPanel->AddChild(slot, true);
    }
}

// Creates the buttons and the gold text on the first Relayout that has a dialog. Each call would
// add another set, so it must run only while expandButton is null.
void Inventory::FixControls() {
    expandButton = new GUIButton;
    expandButton->id = ExpandButtonId;
    expandButton->SetIcon(expanded ? ExpandSprite : CollapseSprite);
    expandButton->onClick = [this](int, int) { SetExpanded(!expanded); };
    dialog->AddChild(expandButton, true);
    outfitButton = new GUIButton;
    outfitButton->id = OutfitButtonId;
    outfitButton->normalSprite = outfitButton->hoverSprite = outfitButton->pressedSprite = OutfitSprite;
    outfitButton->onClick = [this](int, int) {
        // No request leaves while an outfit window is already open.
        if (protocol && gui && !gui->FindOpenWindow(OutfitWindowId))
            protocol->SendOpcode50();
    };
    dialog->AddChild(outfitButton, true);
    goldText = new GUIText;
    // Steps through the modes and wraps to 0 after GoldHidden.
    goldText->onLeftPress = [this] { SetGoldMode((goldMode + 1) % (GoldHidden + 1)); };
    dialog->AddChild(goldText, true);
    // A SetMinimized call made before these controls existed could not hide them, so it is
    // repeated now.
    if (IsMinimized())
        SetMinimized(true);
}

// Both buttons hang on the dialog's right edge and must be placed again when its width changes: at
// a width of 170 the expand button starts 134 pixels in and the outfit button 140.
void Inventory::Relayout() {
    if (!dialog)
        return;
    if (!expandButton)
        FixControls();
    int w = dialog->requestedWidth;
    expandButton->SetRect(dialog->x + w - ExpandButtonLeft, dialog->y + ExpandButtonTop, ExpandButtonSize,
                          ExpandButtonSize);
    outfitButton->SetRect(dialog->x + w - OutfitButtonLeft, dialog->y + OutfitButtonTop, OutfitButtonSize,
                          OutfitButtonSize);
}

// May run before the controls exist; FixControls then picks the icon from the stored flag. The
// slots themselves are rearranged by the next InternalUpdate.
void Inventory::SetExpanded(bool value) {
    expanded = value;
    if (expandButton)
        expandButton->SetIcon(expanded ? ExpandSprite : CollapseSprite);
    SetFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
}

// A mode outside the range falls back to GoldTotal, so the stored mode is one that UpdateGoldText
// can show.
void Inventory::SetGoldMode(int mode) {
    goldMode = mode >= GoldTotal && mode <= GoldHidden ? mode : GoldTotal;
}

void Inventory::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    if (slotPanel)
        slotPanel->SetFlag(GUIControlFlag::Hidden, value);
    // The gold text is made together with the expand button, so this one check covers both. The
    // outfit button is not hidden: it sits 4 pixels from the top, above the icon bar.
    if (!expandButton)
        return;
    expandButton->SetFlag(GUIControlFlag::Hidden, value);
    goldText->SetFlag(GUIControlFlag::Hidden, value);
    // Otherwise the areas of the last render would stay registered over a minimized window.
    if (value)
        RemoveConditionTooltips();
}

void Inventory::InternalUpdate() {
    if (!GetDialog() || !slotPanel)
        return;
    // The row of slots is centred in the dialog's width.
    int panelX = dialog->x + static_cast<int>((dialog->requestedWidth - SlotRowWidth) * 0.5) + SlotPanelInset;
    // Comes before PlaceSlots, which starts from the panel's position. With a dialog 170 wide,
    // half of the spare 21 pixels is cut to 10, and the inset makes 18.
    slotPanel->MoveBy(panelX - slotPanel->x, 0);
    PlaceSlots();
    UpdateGoldText();
    equipment.CountSetPieces();
}

void Inventory::PlaceSlots() {
    // Everything is hidden first and only placed slots are shown again, so a collapse leaves no
    // slot of the full grid behind.
    for (ItemSlot* slot : slots)
        slot->AddFlags(GUIControlFlag::Hidden);
    int x = slotPanel->x;
    int y = slotPanel->y;
    int placed = 0;
    auto place = [&](ItemSlot* slot) {
        slot->ClearFlags(GUIControlFlag::Hidden);
        slot->SetPosition(x, y);
        x += slot->requestedWidth + SlotGap;
        // After each third slot the next one starts a new row, lowered by the height of the slot
        // just placed plus the gap.
        if (++placed % SlotsPerRow == 0) {
            x = slotPanel->x;
            y += slot->requestedHeight + SlotGap;
        }
    };
    if (expanded) {
        for (ItemSlot* slot : slots)
            place(slot);
    } else {
        for (int index : CollapsedSlots)
            place(slots[static_cast<size_t>(index)]);
    }
}

// Ends the text a fixed gap left of the expand button, so Relayout must have placed that button.
// FixControls makes both controls, hence the single null check.
void Inventory::UpdateGoldText() {
    if (!goldText)
        return;
    int right = expandButton->x;
    if (goldMode == GoldHidden) {
        goldText->text.clear();
        goldText->SetTooltipText(ToggleText);
        goldText->SetIcon(HiddenGoldIcon);
        right -= GoldGapHidden;
    } else {
        uint64_t total = player.goldTotal;
        // Carried gold is capped at the total, because the unsigned subtraction below would wrap:
        // a total of 100 with 150 carried gives 100 carried and 0 in the bank.
        uint64_t carried = std::min(player.carriedGold, total);
        uint64_t bank = total - carried;
        // Past the signed range the short form already reads "$$$".
        uint64_t shown = std::min<uint64_t>(goldMode == GoldTotal ? total : carried, std::numeric_limits<int64_t>::max());
        goldText->text = FormatShortNumber(static_cast<int64_t>(shown));
        goldText->SetTooltipText("Bank: " + FormatThousandsUnsigned(bank) + " gold\nInventory: " +
                                 FormatThousandsUnsigned(carried) + " gold\n" + ToggleText);
        goldText->SetIcon(GoldIcon);
        right -= GoldGapShown;
    }
    // Set every frame: attaching the text, and any change of theme, hands it the theme's colour.
    goldText->textColor = GoldTextColour;
    // The text is measured before it is placed, as its left edge is the right edge minus its
    // width: a text 40 wide that ends at 120 starts at 80.
    goldText->FitToText();
    goldText->SetRect(right - goldText->requestedWidth, expandButton->y, goldText->requestedWidth, GoldTextHeight);
}

// Clears the whole id range instead of a remembered count, so callers need not know how many areas
// the last render set. The gui and the dialog must exist.
void Inventory::RemoveConditionTooltips() {
    for (int area = 0; area < MaxConditionTooltips; ++area)
        gui->RemoveTooltipArea(TooltipOwner(), FirstConditionTooltip + area);
}

void Inventory::InternalRender() {
    KGraphics* graphics = dialog->GetGraphics();
    int x = dialog->x;
    int y = dialog->y;
    int w = dialog->requestedWidth;
    GUIStyle style = gui->root->GetStyle();
    if (gui->theme) {
        gui->theme->DrawFrame(graphics, x + IconBarLeft, y + IconBarTop, w - IconBarRoom, IconBarHeight,
                              style.lightColor, style.darkColor, IconBarFill, IconBarFrame, 0);
        gui->theme->DrawFrame(graphics, x + w - ExpandFrameLeft, y + IconBarTop, ExpandFrameWidth, IconBarHeight,
                              style.lightColor, style.darkColor, 0, ExpandFrame, 0);
    }
    // The client adds or removes this one condition itself at each render; without the callback
    // the set stays as ReplaceConditions left it.
    if (inProtectionArea) {
        if (inProtectionArea())
            conditions.insert(ProtectionAreaCondition);
        else
            conditions.erase(ProtectionAreaCondition);
    }
    // The areas are set anew each time, or a condition that ended would leave its tooltip behind.
    RemoveConditionTooltips();
    SpriteStore* sprites = dialog->window ? dialog->window->GetSpriteStore() : nullptr;
    int drawn = 0;
    int tooltips = 0;
    for (int id : conditions) {
        // Each condition takes a place in the row, with or without a text: the third icon lies 18
        // + 2 * 17 = 52 pixels in. The separate tooltip counter moves only for conditions that
        // have a text, and icons past its limit are still drawn.
        int iconX = x + ConditionLeft + ConditionStep * drawn++;
        if (sprites)
            graphics->DrawSprite(sprites->GetTexture(static_cast<unsigned>(id)), iconX, y + ConditionTop,
                                 ConditionSize, ConditionSize);
        auto text = ConditionTexts().find(id);
        if (text != ConditionTexts().end() && tooltips < MaxConditionTooltips)
            gui->SetTooltipAreaText({TooltipOwner(), FirstConditionTooltip + tooltips++, static_cast<float>(iconX),
                                     static_cast<float>(y + ConditionTop), ConditionSize, ConditionSize,
                                     text->second});
    }
}

// Searches by equipment key. A slot that the collapsed layout hides is still found, unlike in
// SlotAt; a minimized window or one without a shown dialog gives nothing.
std::optional<ItemSlotInfo> Inventory::FindSlot(int key) const {
    if (!ShownDialog() || IsMinimized())
        return std::nullopt;
    for (const ItemSlot* slot : slots)
        if (slot && slot->GetKey() == key)
            return slot->GetSlotInfo();
    return std::nullopt;
}

// Finds the visible slot under a point. The edges count as inside on all four sides, while a point
// within the gap between slots finds none.
std::optional<ItemSlotInfo> Inventory::SlotAt(int x, int y) const {
    if (!ShownDialog() || !slotPanel || slotPanel->HasFlag(GUIControlFlag::Hidden))
        return std::nullopt;
    for (const ItemSlot* slot : slots)
        if (slot && !slot->HasFlag(GUIControlFlag::Hidden) && x >= slot->x && x <= slot->x + slot->requestedWidth &&
            y >= slot->y && y <= slot->y + slot->requestedHeight)
            return slot->GetSlotInfo();
    return std::nullopt;
}
