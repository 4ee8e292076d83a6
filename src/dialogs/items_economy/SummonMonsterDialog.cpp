/*
 * Offers a set of monsters in a dialog and passes the chosen name to the summon callback.
 * OpenWindow builds the dialog, its list and its buttons in one go; Summon reads the selection
 * back from the list control, found by id, and then closes the window.
 */
#include "dialogs/items_economy/SummonMonsterDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 300;
constexpr int Height = 280;

} // namespace

SummonMonsterDialog::SummonMonsterDialog(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

SummonMonsterDialog::~SummonMonsterDialog() {
    Close();
}

bool SummonMonsterDialog::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

bool SummonMonsterDialog::OpenWindow(const std::vector<SummonEntry>& monsters) {
    KGUI& gui = *window.GetGUI();
    if (gui.FindStayingWindow(WindowId))
        return false;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    // Built at the origin, so that the children's coordinates are plain offsets; MoveBy later
    // shifts the whole to the middle. In a window of 800 by 600 the shift is 400 - 150 = 250 and
    // 300 - 140 = 160.
    dialog->SetRect(0, 0, Width, Height);
    dialog->SetTitle("Summon Monster");
    auto* list = new GUISelect;
    list->id = ListId;
    list->SetRect(10, 30, 280, 195);
    for (const SummonEntry& monster : monsters)
        list->AddItem(monster.monster, std::to_string(monster.mana) + " mana", -1, "", "", nullptr, nullptr);
    dialog->AddChild(list, true);
    AddDialogLine(*dialog, 7, 235, 286);
    AddDialogButton(*dialog, "Summon", SummonId, 42, 245, 95, 25)->onClick = [this](int, int) { Summon(); };
    AddDialogButton(*dialog, "Cancel", CancelId, 163, 245, 95, 25)->onClick = [this](int, int) { Close(); };
    dialog->MoveBy(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2);
    gui.AddControl(dialog, true);
    // Attached, the window took the theme's colours: the list's own fill comes after.
    list->fillColor = DialogPanelFill;
    gui.defaultButtonId = SummonId;
    list->LayoutScrollbar();
    return true;
}

void SummonMonsterDialog::Close() {
    KGUI& gui = *window.GetGUI();
    // Returning without a window lets the destructor call this after the player has already closed
    // it.
    if (!gui.FindWindow(WindowId))
        return;
    gui.ReleaseDefaultButton(SummonId);
    CloseDialogToChat(gui, WindowId);
}

GUISelect* SummonMonsterDialog::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}

void SummonMonsterDialog::Summon() {
    GUISelect* list = FindList();
    if (!list)
        return;
    // The name is read before Close, since the list goes with its window.
    if (requests.summon)
        requests.summon(list->GetSelectedText());
    Close();
}
