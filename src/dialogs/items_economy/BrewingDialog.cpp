/*
 * Builds the brewing window and keeps its slots, buttons and progress bar in step with the
 * player's choices and the running brew. The choices live in the controls themselves: the list
 * holds the recipe, the toggled button the size and the spinner the amount, each looked up by id
 * when needed. The list's after-draw callback reruns ShowRecipe, so a change to any of them
 * reaches the slots without a change handler. The brew's state is the pair startTime and endTime,
 * both zero when idle: Start only sends a request, and SetBrewingState sets the times that
 * ShowProgress turns into a percentage.
 */
#include "dialogs/items_economy/BrewingDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUISelect.h"
#include "gui/GUISpinner.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/GUIFrame.h"
#include "panels/ItemSlot.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int Width = 640;
constexpr int Height = 490;
// The right-hand column's left edge.
constexpr int Column = 250;
constexpr int ListTop = 29;
constexpr int ListHeight = 406;
constexpr int RowHeight = 40;
constexpr int CellSize = 36;
// Cells of 36 px every 50 px leave gaps of 14; six of them from x = 330 end at 616, inside the
// frame's right edge at 630.
constexpr int CellStep = 50;
constexpr uint32_t LabelColour = 0xdcffffff;
// An unlearned recipe's row is drawn dimmer.
constexpr int UnlearnedAlpha = 200;
constexpr const char* InvalidAmount = "Invalid amount given.";

// Needs are computed in 64 bits and saturate here: 3000000000 becomes 2147483647 instead of
// wrapping to a negative count.
int ClampedCount(int64_t count) {
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

} // namespace

BrewingDialog::BrewingDialog(KWindow& window, Requests requests, std::function<uint64_t()> clock)
    : window(window), requests(std::move(requests)), clock(std::move(clock)) {
    // The things are made once and refilled by ShowRecipe; the slots hold raw pointers to them, so
    // they must exist before Build.
    for (std::unique_ptr<Thing>& thing : things)
        thing = std::make_unique<Thing>();
}

// The slots show the dialog's things: the window goes first.
BrewingDialog::~BrewingDialog() {
    if (GUIControl* open = window.GetGUI()->FindWindow(WindowId))
        window.GetGUI()->RemoveControl(open, true);
}

bool BrewingDialog::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

void BrewingDialog::OpenWindow(PlayerBrewingData given) {
    // Stored before Build, which makes the list's rows from data.recipes.
    data = std::move(given);
    if (!window.GetGUI()->FindStayingWindow(WindowId))
        Build();
    if (!data.recipes.empty())
        ShowRecipe(0);
}

void BrewingDialog::Close() {
    KGUI& gui = *window.GetGUI();
    if (gui.FindWindow(WindowId))
        CloseDialogToChat(gui, WindowId);
    // If the list is drawn once more after this, its callback finds no row within the empty
    // recipes and does nothing.
    data = PlayerBrewingData{};
    // Both must be zero for IsBrewing to be false; a leftover time would make the next brew look
    // like one already running.
    startTime = endTime = 0;
}

void BrewingDialog::Build() {
    KGUI& gui = *window.GetGUI();
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(0, 0, Width, Height);
    dialog->SetTitle("Brewing");
    auto* list = new GUISelect;
    list->id = ListId;
    list->rowHeight = RowHeight;
    list->SetRect(10, ListTop, 220, ListHeight);
    for (const BrewingRecipe& recipe : data.recipes) {
        GUISelectOption row(recipe.text1, recipe.text2, -1, recipe.flag ? "Learned" : "Not learned", "", nullptr,
                            nullptr);
        // front() on an empty vector is undefined, so a recipe without values gets icon 0.
        row.icon = recipe.values.empty() ? 0 : recipe.values.front();
        row.alpha = recipe.flag ? 255 : UnlearnedAlpha;
        list->AddOption(row);
    }
    // Runs after each draw of the list, not just on a new selection, so the slots also follow the
    // size buttons, the spinner and newly taken holdings. The bounds test covers no selection (-1)
    // and recipes that have been cleared.
    list->onAfterDraw = [this, list] {
        if (list->selected >= 0 && static_cast<size_t>(list->selected) < data.recipes.size())
            ShowRecipe(list->selected);
    };
    dialog->AddChild(list, true);
    AddDialogLine(*dialog, 7, 445, 626);
    auto* frame = new GUIFrame;
    frame->SetRect(240, ListTop, 390, ListHeight);
    dialog->AddChild(frame, true);
    AddDialogButton(*dialog, "Close", CloseId, 260, 455, 120, 25)->onClick = [this](int, int) {
        CloseDialogToChat(*window.GetGUI(), WindowId);
    };
    AddDialogButton(*dialog, "Start brewing", StartId, Column, 400, 370, 25)->onClick = [this](int, int) { Start(); };
    auto* bar = new GUIProgressBar;
    bar->id = ProgressId;
    bar->SetRect(Column, 370, 370, 25);
    bar->SetText("Brewing...");
    bar->SetFlag(GUIControlFlag::Hidden, true);
    bar->onAfterDraw = [this, bar] { ShowProgress(*bar); };
    dialog->AddChild(bar, true);

    int top = ListTop + 10;
    GUIText* sizeLabel = BuildSizeRow(*dialog, Column, top);
    top += 60;
    GUIText* amountLabel = AddDialogText(*dialog, "Amount", Column, top + 4);
    auto* spinner = new GUISpinner;
    spinner->id = SpinnerId;
    spinner->SetRect(Column + 80, top, 236, 24);
    spinner->SetMinimum(0);
    spinner->SetMaximum(MaxAmount);
    spinner->SetValue(1);
    dialog->AddChild(spinner, true);
    AddDialogButton(*dialog, "Max", MaxId, Column + 326, top, 40, 24)->onClick = [this](int, int) { ComputeMax(); };
    top += 130;
    GUIText* ingredientsLabel = BuildIngredients(*dialog, Column, top);

    // The children were laid out with the dialog at (0, 0), so the whole window is moved only now.
    // In a 1280 by 720 window it lands at (320, 215).
    dialog->MoveBy(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - 145);
    gui.AddControl(dialog, true);
    // Attached, the window took the theme's colours: the labels take their own after it.
    for (GUIText* label : {sizeLabel, amountLabel, ingredientsLabel})
        label->textColor = LabelColour;
    spinner->FocusText();
}

GUIText* BrewingDialog::BuildSizeRow(GUIControl& dialog, int left, int top) {
    GUIText* label = AddDialogText(dialog, "Potion size", left, top + 11);
    for (int size = 0; size < Sizes; ++size) {
        // The bottles step by 3: size 0 is 1934, size 1 is 1937 and size 4 is 1946.
        int bottle = FirstBottle + BottleStep * size;
        GUIButton* button =
            AddDialogButton(dialog, "", FirstSizeId + size, left + 80 + CellStep * size, top, CellSize, CellSize);
        button->SetIcon(bottle);
        button->SetTooltipText(ItemTypes::GetInstance().GetName(static_cast<unsigned>(bottle)));
        button->SetToggled(size == 0);
        // Makes the buttons act as a radio group: the clicked size is switched on and the others
        // off, so SelectedSize finds one answer. The slots catch up at the list's next draw.
        button->onClick = [this, size](int, int) {
            GUIControl* open = window.GetGUI()->FindWindow(WindowId);
            for (int other = 0; open && other < Sizes; ++other)
                if (auto* sizeButton = dynamic_cast<GUIButton*>(open->FindById(FirstSizeId + other)))
                    sizeButton->SetToggled(other == size);
        };
    }
    return label;
}

GUIText* BrewingDialog::BuildIngredients(GUIControl& dialog, int left, int top) {
    GUIText* label = AddDialogText(dialog, "Ingredients", left, top + 11);
    for (int slot = 0; slot < Slots; ++slot) {
        auto* cell = new ItemSlot(0, 0);
        cell->id = FirstSlotId + slot;
        cell->SetRect(dialog.x + left + 80 + CellStep * slot, dialog.y + top, CellSize, CellSize);
        cell->SetHighlighted(true);
        cell->SetItem(things[static_cast<size_t>(slot)].get());
        dialog.AddChild(cell, true);
    }
    return label;
}

uint32_t BrewingDialog::Held(int itemId) const {
    auto found = data.amounts.find(static_cast<uint16_t>(itemId));
    // The key is narrowed to 16 bits for the lookup, so the range test is needed as well: 65537
    // would narrow to 1 and report the amount of item 1. An item that isn't found counts as 0.
    return found != data.amounts.end() && itemId >= 0 && itemId <= 0xFFFF ? found->second : 0;
}

int BrewingDialog::SelectedSize() const {
    GUIControl* open = window.GetGUI()->FindWindow(WindowId);
    for (int size = 0; open && size < Sizes; ++size)
        if (auto* button = dynamic_cast<GUIButton*>(open->FindById(FirstSizeId + size)); button && button->toggled)
            return size;
    return Sizes;
}

void BrewingDialog::ShowRecipe(int recipe) {
    GUIControl* open = window.GetGUI()->FindWindow(WindowId);
    auto* spinner = open ? dynamic_cast<GUISpinner*>(open->FindById(SpinnerId)) : nullptr;
    if (!spinner || recipe < 0 || static_cast<size_t>(recipe) >= data.recipes.size())
        return;
    int size = SelectedSize();
    int64_t amount = spinner->GetValue();
    // Everything is reset first, so slots beyond the recipe's last ingredient don't keep the
    // previous recipe's items or marks.
    std::array<bool, Slots> marked{};
    for (std::unique_ptr<Thing>& thing : things) {
        thing->SetId(0);
        thing->SetCount(0);
    }
    int bottle = FirstBottle + BottleStep * size;
    things[0]->SetId(static_cast<uint32_t>(bottle));
    things[0]->SetCount(ClampedCount(amount));
    // Each potion takes one bottle of the chosen size, so slot 0 is marked as soon as the amount
    // exceeds the bottles held.
    marked[0] = amount > Held(bottle);
    size_t slot = 1;
    // Ingredients fill slots 1 to 5, and further ones are not shown.
    for (const auto& [itemId, perPotion] : data.recipes[static_cast<size_t>(recipe)].amounts) {
        if (slot >= things.size())
            break;
        // The need grows with the size index plus one: 2 per potion at size index 1 for 10 potions
        // is 2 * 2 * 10 = 40. Widening to 64 bits comes first, so the product doesn't overflow an
        // int.
        int64_t count = int64_t{perPotion} * (size + 1) * amount;
        things[slot]->SetId(itemId);
        things[slot]->SetCount(ClampedCount(count));
        marked[slot] = count > Held(itemId);
        ++slot;
    }
    for (int index = 0; index < Slots; ++index)
        if (auto* cell = dynamic_cast<ItemSlot*>(open->FindById(FirstSlotId + index))) {
            cell->SetMarked(marked[static_cast<size_t>(index)]);
            cell->SetItem(things[static_cast<size_t>(index)].get());
        }
}

void BrewingDialog::ComputeMax() {
    GUIControl* open = window.GetGUI()->FindWindow(WindowId);
    auto* spinner = open ? dynamic_cast<GUISpinner*>(open->FindById(SpinnerId)) : nullptr;
    auto* list = open ? dynamic_cast<GUISelect*>(open->FindById(ListId)) : nullptr;
    if (!spinner || !list || list->selected < 0 || static_cast<size_t>(list->selected) >= data.recipes.size())
        return;
    int size = SelectedSize();
    // Starts from the bottles held, capped at MaxAmount; each ingredient can then only lower it.
    int64_t most = std::min<int64_t>(MaxAmount, Held(FirstBottle + BottleStep * size));
    for (const auto& [itemId, perPotion] : data.recipes[static_cast<size_t>(list->selected)].amounts) {
        // An ingredient the recipe needs none of limits nothing.
        if (perPotion == 0)
            continue;
        // Division rounds down to whole potions. With 50 bottles, 7 of an ingredient held and 2
        // per potion at size index 1, this is min(50, 7 / 4) = 1. A missing ingredient gives 0,
        // which the spinner's minimum allows.
        most = std::min<int64_t>(most, Held(itemId) / (int64_t{perPotion} * (size + 1)));
    }
    spinner->SetValue(static_cast<int>(most));
}

void BrewingDialog::Start() {
    GUIControl* open = window.GetGUI()->FindWindow(WindowId);
    auto* spinner = open ? dynamic_cast<GUISpinner*>(open->FindById(SpinnerId)) : nullptr;
    auto* list = open ? dynamic_cast<GUISelect*>(open->FindById(ListId)) : nullptr;
    if (!spinner || !list)
        return;
    // A running brew is tested first, so the button cancels whatever the spinner holds.
    if (IsBrewing()) {
        if (requests.collect)
            requests.collect();
    } else if (spinner->IsNumeric()) {
        // The size goes out as an index from 0, the recipe as a number from 1. No time is set
        // here: the window shows a brew only once SetBrewingState is called.
        if (requests.brew)
            requests.brew(SelectedSize(), list->selected + 1, spinner->GetValue());
        window.GetGUI()->focus = nullptr;
    } else if (requests.serverLine) {
        requests.serverLine(InvalidAmount);
    }
}

void BrewingDialog::SetBrewingState(bool active, int amount, int secondsPerPotion) {
    // A window closed earlier in the same pump is no longer open, though it goes only after it.
    GUIControl* open = window.GetGUI()->FindOpenWindow(WindowId);
    if (!open)
        return;
    // Acts only on a change of state, so a repeated active report matches neither branch and the
    // bar doesn't restart. For 10 potions of 30 seconds the end lies 10 * 30 * 1000 = 300000 ms
    // after the start; negative inputs count as 0.
    if (!IsBrewing() && active) {
        startTime = clock();
        endTime = startTime + static_cast<uint64_t>(std::max(0, amount)) *
                                  static_cast<uint64_t>(std::max(0, secondsPerPotion)) * 1000u;
        // A brew of no time still counts as running until the server ends it.
        if (startTime == 0 && endTime == 0)
            endTime = 1;
    } else if (IsBrewing() && !active) {
        startTime = endTime = 0;
    }
    bool brewing = IsBrewing();
    if (auto* bar = dynamic_cast<GUIProgressBar*>(open->FindById(ProgressId)))
        bar->SetFlag(GUIControlFlag::Hidden, !brewing);
    if (auto* spinner = dynamic_cast<GUISpinner*>(open->FindById(SpinnerId)))
        spinner->SetValue(std::max(1, amount));
    if (auto* start = dynamic_cast<GUIButton*>(open->FindById(StartId)))
        start->SetText(brewing ? "Cancel" : "Start brewing");
    SetControlsEnabled(!brewing);
}

void BrewingDialog::SetControlsEnabled(bool enabled) {
    GUIControl* open = window.GetGUI()->FindWindow(WindowId);
    // StartId is left out on purpose: during a brew that button reads "Cancel" and must stay
    // usable. The window must exist here, which SetBrewingState has checked before calling.
    std::vector<int> ids = {ListId, CloseId, SpinnerId, MaxId};
    for (int size = 0; size < Sizes; ++size)
        ids.push_back(FirstSizeId + size);
    for (int slot = 0; slot < Slots; ++slot)
        ids.push_back(FirstSlotId + slot);
    for (int id : ids)
        if (GUIControl* control = open->FindById(id))
            control->SetFlag(GUIControlFlag::Disabled, !enabled);
}

void BrewingDialog::ShowProgress(GUIProgressBar& bar) {
    if (!IsBrewing())
        return;
    int64_t span = static_cast<int64_t>(endTime - startTime);
    int64_t passed = static_cast<int64_t>(clock()) - static_cast<int64_t>(startTime);
    // With a span of 300000 ms, 75000 ms passed gives 25. A span of 0 would divide by zero, so it
    // counts as done. The clamp keeps the bar at 100 when the end has passed but the brew hasn't
    // been reported over.
    int64_t percent = span > 0 ? passed * 100 / span : 100;
    bar.percent = static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
}
