/*
 * Collects the pieces a player may sell, shows them in a grid and reports the selected positions
 * through requests.sell. Pieces arrive in two stages: AddItems gathers them in pending, and
 * RefreshSelection moves them to shown and gives each a slot. The slots hold plain pointers into
 * shown, so the grid has to be cleared before those pieces are freed. Draw derives the total line,
 * the state of the sell button and the empty notice from the current selection at every draw, so
 * other methods need not update them.
 */
#include "dialogs/items_economy/ShopTradeWindow.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/GUIFrame.h"
#include "panels/ItemGrid.h"
#include "panels/ItemSlot.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <cmath>
#include <utility>

namespace {

constexpr int GoldIcon = 14328;
constexpr int GridLeft = 10;
constexpr int GridTop = 30;
constexpr int GridWidth = 480;
constexpr int GridHeight = 260;
// The bar spans 474 to 489, just inside the grid's right edge at 490, so it lies over the grid's
// last strip.
constexpr int ScrollbarLeft = 474;
constexpr int ScrollbarWidth = 15;
constexpr int ScrollbarHeight = 259;
constexpr const char* FirstTitle = "Sell items...";
constexpr int TotalTop = 304;
constexpr int RightMargin = 10;
constexpr int EmptyTextAboveMiddle = 15;
constexpr const char* EmptyText = "You don't have this item in your inventory.";

// Held at zero from 100 down, so a value of 80 gives 0 and not -0.2, and a bonus can't lower the
// total.
float BonusRate(int value) {
    return value > 100 ? static_cast<float>(value) / 100.0f - 1.0f : 0.0f;
}

// Queued for removal, so that a shop trade the server opens in the same frame finishes it first
// and ends up shown.
void CloseLater(GUIControl& dialog) {
    if (KGUI* gui = dialog.window ? dialog.window->GetGUI() : nullptr)
        gui->RemoveLater(ShopTradeWindow::WindowId);
}

} // namespace

ShopTradeWindow::ShopTradeWindow(Requests requests)
    : requests(std::move(requests)), grid(new ItemGrid), scrollbar(new GUIScrollbar) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle(FirstTitle);
    grid->columns = Columns;
    grid->SetRect(GridLeft, GridTop, GridWidth, GridHeight);
    grid->SetScrollbar(scrollbar);
    AddChild(grid, true);
    scrollbar->SetRect(ScrollbarLeft, GridTop, ScrollbarWidth, ScrollbarHeight);
    AddChild(scrollbar, true);
    InitializeSelection();
    InitializeButtons();
}

// The grid's slots never free their pieces: the window does, after the grid let go of them.
ShopTradeWindow::~ShopTradeWindow() {
    grid->Clear();
}

void ShopTradeWindow::InitializeSelection() {
    selectAllButton = AddDialogButton(*this, "Select all", 0, 10, 300, 80, 25);
    selectAllButton->onClick = [this](int, int) { SelectAll(); };
    // Starts without text at a provisional place; Draw fills it in and aligns it to the right,
    // since its width changes with the selection.
    totalText = AddDialogText(*this, "", 0, TotalTop);
    totalText->SetIcon(GoldIcon);
    emptyText = AddDialogText(*this, EmptyText, 0, 0);
    // Hidden until Draw finds that a completed list held no pieces.
    emptyText->SetFlag(GUIControlFlag::Hidden, true);
    auto* divider = new GUIDivider;
    divider->SetRect(10, 335, 480, 2);
    AddChild(divider, true);
}

void ShopTradeWindow::InitializeButtons() {
    sellButton = AddDialogButton(*this, "Sell", 0, 140, 345, 100, 25);
    sellButton->onClick = [this](int, int) { Sell(); };
    cancelButton = AddDialogButton(*this, "Cancel", 0, 260, 345, 100, 25);
    cancelButton->onClick = [this](int, int) { CloseLater(*this); };
}

void ShopTradeWindow::Restart() {
    // The slots let go of their pieces before shown frees them.
    grid->Clear();
    shown.clear();
    pending.clear();
    refreshed = false;
    itemId = 0;
    price = 0;
    epicRate = 0;
    legendaryRate = 0;
    SetTitle(FirstTitle);
    // Whatever the pointer was doing with the window when it went is over.
    ForgetInput();
    // Back to the origin first: the scroll bar's rectangle below is given in window offsets, which
    // match screen positions only while the window is at 0, 0.
    MoveBy(-x, -y);
    scrollbar->Renew();
    scrollbar->SetRect(ScrollbarLeft, GridTop, ScrollbarWidth, ScrollbarHeight);
    ClearHighlights();
    sellButton->ClearFlags(GUIControlFlag::Disabled);
    totalText->text.clear();
    emptyText->SetFlag(GUIControlFlag::Hidden, true);
}

void ShopTradeWindow::SetItem(int itemType, uint32_t itemPrice) {
    itemId = itemType;
    price = itemPrice;
    // For an unknown type the title stays as it was.
    if (const ItemType* type = ItemTypes::GetInstance().Get(static_cast<unsigned>(itemType)))
        SetTitle("Sell " + type->name);
    // Holds back the empty notice until the list for this item has been completed by
    // RefreshSelection.
    refreshed = false;
}

void ShopTradeWindow::SetPriceModifiers(int epic, int legendary) {
    epicRate = BonusRate(epic);
    legendaryRate = BonusRate(legendary);
}

void ShopTradeWindow::AddItems(std::vector<std::unique_ptr<Thing>> pieces) {
    for (std::unique_ptr<Thing>& piece : pieces) {
        // The limit counts the pending list alone, across all its messages. The pieces left in the
        // argument are freed with it on return.
        if (pending.size() >= MaxItems)
            return;
        pending.push_back(std::move(piece));
    }
}

void ShopTradeWindow::RefreshSelection() {
    // Must come before the assignment to shown, which frees the old pieces the slots still point
    // to.
    grid->Clear();
    shown = std::move(pending);
    // A moved-from vector has no promised content, so it is emptied explicitly for the next list.
    pending.clear();
    grid->SetSlotCount(static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        ItemSlot* slot = grid->GetSlot(static_cast<int>(i));
        slot->SetItem(shown[i].get());
        slot->SetSelectable(true);
    }
    refreshed = true;
}

void ShopTradeWindow::SelectAll() {
    grid->SelectMatchingSlots();
}

// Example: at a price of 1000 and an epic rate of 0.5, three selected pieces of which one is Epic
// give "3 x 1000 + 500" and a total of 3500. The bonus is rounded for each piece, not once for the
// sum, and its part is left out when it is zero.
std::string ShopTradeWindow::TotalText() const {
    int selected = 0;
    int64_t bonus = 0;
    for (int i = 0; i < grid->GetSlotCount(); ++i) {
        ItemSlot* slot = grid->GetSlot(i);
        if (!slot->IsSelected())
            continue;
        ++selected;
        const Thing* piece = slot->GetItem();
        uint8_t tier = piece ? piece->GetTier() : 0;
        if (tier == EpicTier)
            bonus += std::llround(static_cast<double>(price) * epicRate);
        else if (tier == LegendaryTier)
            bonus += std::llround(static_cast<double>(price) * legendaryRate);
    }
    // Widened to 64 bits before multiplying, because a thousand pieces at a high 32-bit price
    // exceed 32 bits.
    int64_t total = int64_t{selected} * price + bonus;
    std::string text = std::to_string(selected) + " x " + std::to_string(price);
    if (bonus > 0)
        text += " + " + std::to_string(bonus);
    return text + " = " + FormatThousands(total) + " gold";
}

bool ShopTradeWindow::CanSell() const {
    return grid->CountSelected() > 0;
}

void ShopTradeWindow::Sell() {
    std::vector<uint32_t> positions;
    // A position is the slot's index, which RefreshSelection made equal to the piece's index in
    // shown and so to its place in the order the pieces were added.
    for (int i = 0; i < grid->GetSlotCount(); ++i)
        if (grid->GetSlot(i)->IsSelected())
            positions.push_back(static_cast<uint32_t>(i));
    if (requests.sell)
        requests.sell(itemId, price, static_cast<int>(shown.size()), positions);
    CloseLater(*this);
}

void ShopTradeWindow::Draw() {
    totalText->text = TotalText();
    // Fitted before it is placed, as the right alignment needs the width of the new text.
    totalText->FitToText();
    totalText->SetPosition(x + width - RightMargin - totalText->requestedWidth, y + TotalTop);
    sellButton->SetFlag(GUIControlFlag::Disabled, !CanSell());
    // Both parts are needed: shown is also empty before the first list has arrived, when the
    // notice would be premature.
    bool empty = refreshed && shown.empty();
    emptyText->SetFlag(GUIControlFlag::Hidden, !empty);
    if (empty) {
        emptyText->FitToText();
        emptyText->SetPosition(grid->x + (grid->requestedWidth - emptyText->requestedWidth) / 2,
                               grid->y + grid->requestedHeight / 2 - EmptyTextAboveMiddle);
    }
    // Drawn last, so that the texts and flags set above already count in this frame.
    GUIDialog::Draw();
}
