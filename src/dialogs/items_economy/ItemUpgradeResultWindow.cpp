/*
 * Lays out the two sides of a finished enchantment, before on the left and after on the right,
 * each with a frame, a titled slot and a description. The constructor builds the controls and
 * buttons once; SetItems then copies both items, hands the copies to the slots and builds the
 * descriptions from them. Layout places everything from the window's current position, so it
 * relies on the widths SetItems has measured. Either button runs its request, if one was given,
 * and then closes the window.
 */
#include "dialogs/items_economy/ItemUpgradeResultWindow.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "panels/DialogControls.h"
#include "panels/GUIFrame.h"
#include "panels/GameTooltip.h"
#include "panels/TitledItemSlot.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>

namespace {

constexpr int FrameWidth = 270;
constexpr int FrameHeight = 400;
constexpr int FrameTop = 30;
constexpr int LeftFrame = 20;
constexpr int RightFrame = 310;
// Both sides are centred this far from their edge of the window.
constexpr int SideMiddle = 150;
constexpr int SlotTop = 40;
constexpr int TooltipTop = 135;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 25;
// The plain description, without lock boxes.
constexpr uint8_t PlainTooltip = 0;

void AddFrame(GUIControl& window, int left) {
    auto* frame = new GUIFrame;
    frame->SetRect(left, FrameTop, FrameWidth, FrameHeight);
    window.AddChild(frame, true);
}

// A tooltip's width is its measured one; a slot asks for its width at layout.
void CentreOn(GUIControl& control, int middle, int top) {
    control.SetPosition(middle - std::max(control.requestedWidth, control.width) / 2, top);
}

} // namespace

ItemUpgradeResultWindow::ItemUpgradeResultWindow(Requests requests)
    : requests(std::move(requests)), beforeSlot(new TitledItemSlot), afterSlot(new TitledItemSlot),
      beforeTooltip(new GameTooltip), afterTooltip(new GameTooltip) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Enchanted Item");
    AddFrame(*this, LeftFrame);
    AddFrame(*this, RightFrame);
    for (GUIControl* child : {static_cast<GUIControl*>(beforeSlot), static_cast<GUIControl*>(afterSlot),
                              static_cast<GUIControl*>(beforeTooltip), static_cast<GUIControl*>(afterTooltip)})
        AddChild(child, true);
    // The constructor's parameter has the same name and was moved from, so the handlers reach the
    // member through this; an empty request is skipped and the window still closes.
    AddDialogButton(*this, "Keep", KeepId, 100, Height - 40, ButtonWidth, ButtonHeight)->onClick = [this](int, int) {
        if (this->requests.keep)
            this->requests.keep();
        CloseDialogToChat(*window->GetGUI(), WindowId);
    };
    AddDialogButton(*this, "Upgrade", UpgradeId, Width - 200, Height - 40, ButtonWidth, ButtonHeight)->onClick =
        [this](int, int) {
            if (this->requests.upgrade)
                this->requests.upgrade();
            CloseDialogToChat(*window->GetGUI(), WindowId);
        };
}

// The slots and tooltips never free what they show: they let go before the items go.
ItemUpgradeResultWindow::~ItemUpgradeResultWindow() {
    beforeSlot->SetItem(nullptr);
    afterSlot->SetItem(nullptr);
}

void ItemUpgradeResultWindow::SetItems(const Thing& beforeItem, const Thing& afterItem) {
    // Copies, so the caller may free its own items as soon as this returns, as
    // ItemUpgradeWindow::FinishEnchanting does.
    before = std::make_unique<Thing>(beforeItem);
    after = std::make_unique<Thing>(afterItem);
    beforeSlot->SetItem(before.get());
    afterSlot->SetItem(after.get());
    ItemTypes& types = ItemTypes::GetInstance();
    beforeTooltip->BuildItemTooltip(types.Get(before->GetId()), before.get(), 1, PlainTooltip);
    afterTooltip->BuildItemTooltip(types.Get(after->GetId()), after.get(), 1, PlainTooltip);
    // Layout centres by width, so the new descriptions are measured here, before the next pass.
    for (GameTooltip* tooltip : {beforeTooltip, afterTooltip}) {
        tooltip->CallMeasure();
        tooltip->Layout();
    }
}

void ItemUpgradeResultWindow::Layout() {
    GUIDialog::Layout();
    CentreOn(*beforeSlot, x + SideMiddle, y + SlotTop);
    CentreOn(*beforeTooltip, x + SideMiddle, y + TooltipTop);
    CentreOn(*afterSlot, x + width - SideMiddle, y + SlotTop);
    // The middle of the right frame, 310 + 270 / 2 = 445, which is 5 pixels left of the slot's
    // middle at 600 - 150 = 450.
    CentreOn(*afterTooltip, x + RightFrame + FrameWidth / 2, y + TooltipTop);
    beforeTooltip->SetFlag(GUIControlFlag::Hidden, false);
    afterTooltip->SetFlag(GUIControlFlag::Hidden, false);
    beforeSlot->Layout();
    afterSlot->Layout();
}
