// The container side window: its slots laid out by the width, scrolled, hit and highlighted,
// its title buttons' requests and the hints a beginner sees at it.
#include "panels/Container.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/HintArrow.h"
#include "gui/KGUI.h"
#include "panels/ItemSlot.h"
#include "protocol/Protocol.h"
#include "world/Position.h"
#include "world/Thing.h"

#include <algorithm>
#include <cmath>

namespace {

// A container slot's place: x 0xFFFE, y the container index, z the slot + 1.
constexpr int ContainerX = 0xFFFE;
constexpr int ScrollStep = 5;

// Where the server finds a slot of the container window with this index.
Position SlotPosition(int index, int slot) {
    return {ContainerX, index, slot + 1};
}

// Room the grid leaves: the frame and the scroll bar.
constexpr int GridRoom = 39;
constexpr int GridInset = 8;
constexpr int GapAfterLast = 6;
constexpr int MarginBase = 10;
// The part of the height the scroll bar does not cover.
constexpr int ScrollRoom = 34;
// The item area: below the title bar, above the bottom edge.
constexpr int ItemAreaTop = 20;
constexpr int ItemAreaBottom = 18;
constexpr int HitReach = 6;
constexpr int BackgroundLeft = 8;
constexpr int BackgroundTop = 25;
constexpr int BackgroundRoomWidth = 31;
constexpr int BackgroundRoomHeight = 42;
constexpr uint32_t BackgroundFill = 0x1e000000;
constexpr int DividerRight = 17;
constexpr int DividerTop = 20;
constexpr int DividerRoom = 32;
constexpr int ClipTop = 26;
constexpr int ClipRight = 31;

static_assert((SideWindow::MinWidth - GridRoom - GridInset + GapAfterLast) / Container::SlotStep ==
              Container::NarrowestColumns);

int RowsFor(int slots, int columns) {
    return columns > 0 ? (slots + columns - 1) / columns : 0;
}

} // namespace

Container::Container(int index) : SideWindow(FirstWindowId + 2 * index), index(index) {
    containerThing = std::make_unique<Thing>();
    for (auto& thing : things)
        thing = std::make_unique<Thing>();
}

Container::~Container() {
    // The slot controls stay in the dialog until the base removes it; they must not point at
    // the things any longer.
    if (GetDialog() || IsParked())
        for (ItemSlot* slot : slotControls)
            if (slot)
                slot->SetItem(nullptr);
}

Thing* Container::SlotAt(int slot) {
    if (slot < 0 || slot >= MaxSlots)
        return nullptr;
    touchedSlots = std::max(touchedSlots, slot + 1);
    // A reopened window's things take the opening's time when first handed out; until then they
    // are empty and nothing reads it.
    for (; stampedSlots <= slot; ++stampedSlots)
        things[static_cast<size_t>(stampedSlots)]->creationTime = openedAt;
    return things[static_cast<size_t>(slot)].get();
}

const Thing* Container::SlotAt(int slot) const {
    return slot >= 0 && slot < MaxSlots ? things[static_cast<size_t>(slot)].get() : nullptr;
}

const ItemSlot* Container::GetSlotControl(int slot) const {
    return slot >= 0 && slot < MaxSlots ? slotControls[static_cast<size_t>(slot)] : nullptr;
}

void Container::SetSlotCount(int count) {
    // Past the shown and the handed out slots every thing is empty already.
    int filled = std::max(touchedSlots, usedSlots);
    for (int slot = 0; slot < filled; ++slot)
        things[static_cast<size_t>(slot)]->Reset();
    touchedSlots = 0;
    usedSlots = std::clamp(count, 0, MaxSlots);
}

void Container::EnsureSlot(int slot) {
    if (slot >= 0 && slot < MaxSlots)
        usedSlots = std::max(usedSlots, slot + 1);
}

void Container::SetNameAndLabel(const std::string& containerName, const std::string& label) {
    // Every refill brings the name and label again: the title is made only when one changed.
    if (containerName != name || label != containerThing->labelText) {
        name = containerName;
        containerThing->labelText = label;
        std::string shown = containerThing->GetLabel();
        if (shown.empty())
            title = name;
        else
            title.assign(shown).append(" (").append(name).append(")");
        labelNumber = containerThing->GetLabelNumber();
    } else if (GetFullTitle() == title) {
        // The title shows as it did: the room changes only with the width and the buttons,
        // which measure it again themselves.
        if (labelNumber > 0)
            icon = labelNumber;
        return;
    }
    UpdateTitle();
}

void Container::UpdateTitle() {
    SetTitle(title);
    if (labelNumber > 0)
        icon = labelNumber;
}

void Container::InternalInitialize() {
    for (int slot = 0; slot < MaxSlots; ++slot) {
        auto* control = new ItemSlot(0, 0);
        control->SetSize(SlotSize, SlotSize);
        control->SetItem(things[static_cast<size_t>(slot)].get());
        control->AddFlags(GUIControlFlag::Hidden);
        control->SetOptionsButton(true);
        // The handlers hold only the window and the slot, small enough to be kept without an
        // allocation each: a window makes a hundred slots every time it opens.
        control->onHover = [this, slot] {
            if (protocol)
                protocol->SendSlotAction(SlotPosition(index, slot));
        };
        control->onOptions = [this, slot](int x, int y) {
            if (showItemOptions)
                showItemOptions(x, y, SlotPosition(index, slot),
                                slotControls[static_cast<size_t>(slot)]->GetItem());
        };
        slotControls[static_cast<size_t>(slot)] = control;
        dialog->AddChild(control, true);
    }
    pointerMovesAtOpening = gui->pointerMoves;
    AddScrollbar();
}

void Container::InternalReopen() {
    // Parking emptied and hid the slots; the scroll bar left with the title buttons. The items'
    // one-shot animations start at this opening, as in a new window (see SlotAt).
    openedAt = static_cast<uint32_t>(KWindow::GetTicks());
    stampedSlots = 0;
    pointerMovesAtOpening = gui->pointerMoves;
    AddScrollbar();
}

void Container::AddScrollbar() {
    scrollbar = TakeScrollbar();
    scrollbar->id = windowId + 1;
    scrollbar->SetStep(ScrollStep);
    AddToDialog(scrollbar);
    if (IsMinimized())
        scrollbar->AddFlags(GUIControlFlag::Hidden);
}

bool Container::Park() {
    if (!GetDialog())
        return false;
    // Only shown slots can have been hovered, dragged or asked for options.
    for (int slot = 0; slot < usedSlots; ++slot)
        things[static_cast<size_t>(slot)]->Renew();
    SetSlotCount(0);
    // Every pointer move reaches every slot, hidden or not.
    if (slotsShown || gui->pointerMoves != pointerMovesAtOpening) {
        for (ItemSlot* slot : slotControls) {
            slot->ForgetPointer();
            slot->AddFlags(GUIControlFlag::Hidden);
        }
    }
    slotsShown = false;
    selected = false;
    hoverX = hoverY = 0;
    return SideWindow::Park();
}

void Container::SetIndex(int newIndex) {
    if (dialog)
        return;
    index = newIndex;
    windowId = FirstWindowId + 2 * newIndex;
}

void Container::Relayout() {
    if (!dialog)
        return;
    int w = dialog->requestedWidth;
    columns = std::max(1, static_cast<int>(static_cast<float>(w - GridRoom - GridInset + GapAfterLast) / SlotStep));
    leftMargin = static_cast<int>(static_cast<float>(w - GridRoom - columns * SlotStep + GapAfterLast) * 0.5f +
                                  MarginBase);
    int tallest = std::max(DefaultHeight, RowsFor(usedSlots, columns) * SlotStep + BelowRows);
    dialog->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth),
                          static_cast<float>(DefaultHeight), static_cast<float>(tallest));
    UpdateTitle();
}

int Container::UpdateScroll() {
    if (!scrollbar || !dialog)
        return 0;
    // One scroll unit is as many pixels as there are columns.
    int visible = (dialog->requestedHeight - ScrollRoom) / columns;
    int total = (RowsFor(usedSlots, columns) * SlotStep + BelowRows - ScrollRoom) / columns;
    scrollbar->SetMax(std::max(0, total - visible));
    scrollbar->SetPageSize(visible, total);
    return scrollbar->value;
}

void Container::SetScroll(int value) {
    if (!scrollbar)
        return;
    UpdateScroll();
    scrollbar->SetValue(value);
}

int Container::GetScroll() const {
    return scrollbar ? scrollbar->value : 0;
}

void Container::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    if (value)
        for (ItemSlot* slot : slotControls)
            if (slot)
                slot->AddFlags(GUIControlFlag::Hidden);
}

void Container::CellAt(int slot, int& cellX, int& cellY) const {
    cellX = dialog->x + leftMargin + slot % columns * SlotStep;
    cellY = dialog->y + ContentTop + slot / columns * SlotStep - columns * GetScroll();
}

void Container::InternalUpdate() {
    // Not in the drawing, which skips a minimised window: one opened minimised must close on its
    // buttons too. A button added, or taken back after Park, comes without an action.
    ConnectTitleButtons();
}

void Container::ConnectTitleButtons() {
    if (closeButton && !closeButton->onClick)
        closeButton->onClick = [this](int, int) {
            if (protocol)
                protocol->SendContainerClose(index);
            // May take this window away: nothing may follow.
            if (closeWindow)
                closeWindow(index);
        };
    if (extraButton && !extraButton->onClick)
        extraButton->onClick = [this](int, int) {
            if (protocol)
                protocol->SendContainerOpcode39(index);
        };
    if (lootButton && !lootButton->onClick)
        lootButton->onClick = [this](int, int) { LootAndClose(); };
}

void Container::PlaceSlots() {
    int x = dialog->x;
    int y = dialog->y;
    int w = dialog->requestedWidth;
    int h = dialog->requestedHeight;
    if (usedSlots > 0 && !IsMinimized())
        slotsShown = true;
    for (int slot = 0; slot < MaxSlots; ++slot) {
        ItemSlot* control = slotControls[static_cast<size_t>(slot)];
        if (slot >= usedSlots || IsMinimized()) {
            control->AddFlags(GUIControlFlag::Hidden);
            continue;
        }
        int cellX = 0;
        int cellY = 0;
        CellAt(slot, cellX, cellY);
        control->SetPosition(cellX, cellY);
        control->SetClipRect(static_cast<float>(x + BackgroundLeft), static_cast<float>(y + ClipTop),
                             static_cast<float>(x + w - ClipRight), static_cast<float>(y + h - ItemAreaBottom));
        bool outside = cellY > y + h - ItemAreaBottom || cellY < y + ClipTop - SlotSize;
        control->SetFlag(GUIControlFlag::Hidden, outside);
    }
}

void Container::InternalRender() {
    KGraphics* graphics = dialog->GetGraphics();
    int x = dialog->x;
    int y = dialog->y;
    int w = dialog->requestedWidth;
    int h = dialog->requestedHeight;
    GUIStyle style = gui->root->GetStyle();
    if (graphics) {
        graphics->DrawBevelBox(x + BackgroundLeft, y + BackgroundTop, w - BackgroundRoomWidth,
                               h - BackgroundRoomHeight, style.lightColor, style.darkColor, BackgroundFill);
        graphics->FillRect(style.lightColor, x + w - DividerRight, y + DividerTop, 1, h - DividerRoom);
    }
    PlaceSlots();
    if (selected && graphics)
        graphics->DrawBevelBox(x, y, w, h, SelectedEdge, SelectedEdge, 0);
    DrawBeginnerHint();
}

std::string Container::BeginnerHint(const ContainerHintFacts& facts, bool hasLootButton, bool holdsItem) {
    if (!facts.beginner)
        return "";
    if (facts.health < HealHintBelow)
        return HealHint;
    if (facts.mana < ManaHintBelow)
        return ManaHint;
    if (hasLootButton && facts.level <= LootHintUpToLevel && holdsItem)
        return LootHint;
    return "";
}

bool Container::HoldsItem() const {
    return std::any_of(things.begin(), things.end(), [](const std::unique_ptr<Thing>& thing) { return thing->GetId() != 0; });
}

void Container::DrawBeginnerHint() {
    if (!hintFacts)
        return;
    std::string hint = BeginnerHint(hintFacts(), HasLootButton(), HoldsItem());
    if (hint.empty())
        return;
    int x = dialog->x;
    int y = dialog->y + ContentTop;
    if (x < LeftEdgeHintBelowX)
        DrawHintArrow(dialog->window, hint, x + dialog->requestedWidth, y, HintArrowSprite::RightOfPoint, 0);
    else
        DrawHintArrow(dialog->window, hint, x + leftMargin, y, HintArrowSprite::LeftOfPoint, 0);
}

int Container::HitTest(int x, int y) const {
    const GUIDialog* shown = ShownDialog();
    if (!shown || IsMinimized())
        return -1;
    if (x < shown->x || x > shown->x + shown->requestedWidth || y < shown->y + ItemAreaTop ||
        y > shown->y + shown->requestedHeight - ItemAreaBottom)
        return -1;
    for (int slot = 0; slot < usedSlots; ++slot) {
        int cellX = 0;
        int cellY = 0;
        CellAt(slot, cellX, cellY);
        if (x >= cellX - HitReach && x <= cellX + SlotStep && y >= cellY - HitReach && y <= cellY + SlotStep)
            return slot;
    }
    return -1;
}

bool Container::IsPointInside(int x, int y) const {
    const GUIDialog* shown = ShownDialog();
    if (!shown)
        return false;
    if (x < shown->x || x > shown->x + shown->requestedWidth || y < shown->y + ItemAreaTop ||
        y > shown->y + shown->requestedHeight - ItemAreaBottom)
        return false;
    return gui->IsWindowOnTopAt(shown, x, y);
}

bool Container::OnMouseMove(int x, int y) {
    hoverX = x;
    hoverY = y;
    return IsPointInside(x, y);
}

bool Container::IsFull() const {
    for (int slot = 0; slot < usedSlots; ++slot)
        if (things[static_cast<size_t>(slot)]->GetId() == 0)
            return false;
    return true;
}

bool Container::ContainsThing(const Thing* thing) const {
    return thing && std::any_of(things.begin(), things.end(),
                                [thing](const std::unique_ptr<Thing>& own) { return own.get() == thing; });
}

void Container::LootAndClose() {
    if (!lootButton || !protocol)
        return;
    protocol->SendContainerOpcode74(index);
    protocol->SendContainerClose(index);
}
