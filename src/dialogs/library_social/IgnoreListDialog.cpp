/*
 * Lets the player edit a list of ignored names that lives in this object, not in the window. Add
 * and Remove change the names first and then call Refresh, which rebuilds the rows from them, so
 * IsIgnored answers the same whether the window is open or not. Controls are looked up by id at
 * each use, and a method that finds none leaves the list alone.
 */
#include "dialogs/library_social/IgnoreListDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "settings/IniFile.h"

namespace {

constexpr int Width = 300;
constexpr int Height = 305;

} // namespace

IgnoreListDialog::IgnoreListDialog(KWindow& window, IniFile& settings)
    : window(window), settings(settings), names(IgnoreList::FromText(settings.GetString(Section, Key))) {}

IgnoreListDialog::~IgnoreListDialog() {
    Close();
    settings.SetString(Section, Key, names.ToText());
}

void IgnoreListDialog::OpenWindow() {
    KGUI* gui = window.GetGUI();
    if (!gui->FindStayingWindow(WindowId)) {
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        // 150 and 152 are half of Width and Height, rounded down, and must change with them. In an
        // 800 wide game window the dialog spans 250 to 550.
        dialog->SetRect(window.GetWidth() / 2 - 150, window.GetHeight() / 2 - 152, Width, Height);
        dialog->SetTitle("Ignore List");
        gui->AddControl(dialog, true);
        dialog->onAfterDraw = [this, dialog] { DrawDialogPanel(window, *dialog, 10, 28, 81); };
        AddDialogTextbox(*dialog, NameId, 20, 38, 180, 25);
        AddDialogButton(*dialog, "Add", AddId, 210, 38, 70, 25)->onClick = [this](int, int) { Add(); };
        auto* list = new GUISelect;
        list->id = ListId;
        list->SetRect(dialog->x + 20, dialog->y + 70, 260, 137);
        dialog->AddChild(list, true);
        AddDialogButton(*dialog, "Remove", RemoveId, 20, 217, 260, 25)->onClick = [this](int, int) { Remove(); };
        AddDialogLine(*dialog, 7, 260, 286);
        AddDialogButton(*dialog, "Close", CloseId, 90, 270, 120, 25)->onClick = [this](int, int) { Close(); };
    }
    // Outside the condition, so a window that was already open gets fresh rows too.
    Refresh();
}

void IgnoreListDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

void IgnoreListDialog::Add() {
    auto* box = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, NameId));
    if (!box || box->GetText().empty())
        return;
    // A name the stored text could not hold stays in the box.
    if (!names.Add(box->GetText()))
        return;
    box->SetText("");
    Refresh();
}

void IgnoreListDialog::Remove() {
    GUISelect* list = FindList();
    if (!list)
        return;
    // Refresh uses the name itself as the row's text, so the selected text is the name to remove.
    names.Remove(list->GetSelectedText());
    Refresh();
}

void IgnoreListDialog::Refresh() {
    GUISelect* list = FindList();
    if (!list)
        return;
    list->Clear();
    for (const std::string& name : names.GetNames())
        list->AddItem(name, "", -1, "", "", nullptr, nullptr);
}

GUISelect* IgnoreListDialog::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}
