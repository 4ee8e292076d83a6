#include "dialogs/items_economy/MoveItemsDialog.h"

#include "engine/KWindow.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr int Width = 200;
constexpr int Height = 100;

// The amount typed, 0 when it is no number; never more than the stack.
int ParseAmount(const std::string& text, int stack) {
    int amount = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return std::clamp(amount, 0, stack);
}

} // namespace

bool MoveItemsDialog::OpenWindow(int, int count) {
    KGUI* gui = window.GetGUI();
    gui->FinishRemoval(WindowId);
    if (gui->FindControl(WindowId))
        return false;
    stackCount = count;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
    dialog->SetTitle("Move Items");
    gui->AddControl(dialog, true);

    auto* amount = new GUITextbox;
    amount->id = AmountId;
    amount->SetRect(dialog->x + 15, dialog->y + 30, Width - 30, 20);
    amount->SetText(std::to_string(count));
    dialog->AddChild(amount, true);
    gui->focus = amount;

    auto addButton = [&](const char* text, int id, int x, bool confirm) {
        auto* button = new GUIButton;
        button->SetText(text);
        button->id = id;
        button->SetRect(dialog->x + x, dialog->y + 62, 80, 25);
        button->onClick = [this, confirm](int, int) { Finish(confirm); };
        dialog->AddChild(button, true);
    };
    addButton("OK", ConfirmId, 15, true);
    addButton("Cancel", CancelId, 105, false);
    gui->defaultButtonId = ConfirmId;
    return true;
}

void MoveItemsDialog::Finish(bool confirm) {
    KGUI* gui = window.GetGUI();
    auto* amount = dynamic_cast<GUITextbox*>(gui->FindControl(AmountId));
    int moved = confirm && amount ? ParseAmount(amount->GetText(), stackCount) : 0;
    if (moved > 0)
        clicks.MoveThing(clicks.GetPressedPosition(), clicks.GetReleasePosition(), moved);
    clicks.ResetDrag();
    Close();
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}

void MoveItemsDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (!gui->FindControl(WindowId))
        return;
    if (gui->defaultButtonId == ConfirmId)
        gui->defaultButtonId = 0;
    gui->RemoveLater(WindowId);
}
