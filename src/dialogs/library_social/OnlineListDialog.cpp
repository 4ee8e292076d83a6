/*
 * Shows a list of characters that is filled by messages and can be stepped through by teleporting.
 * OpenWindow builds the controls and then requests the list; the answer comes in through Update,
 * which runs Begin on a clear, Add for each row and End. The selected index is carried across a
 * clear in savedSelection, and TeleportNext moves the selection on by one row at a time.
 */
#include "dialogs/library_social/OnlineListDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 450;
constexpr int Height = 400;
// The game masters' chat command that teleports to a character.
constexpr const char* TeleportCommand = "!t ";

} // namespace

OnlineListDialog::OnlineListDialog(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

OnlineListDialog::~OnlineListDialog() {
    Close();
}

void OnlineListDialog::OpenWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Online List");
    if (!dialog)
        return;
    dialog->onAfterDraw = [this, dialog] { DrawDialogPanel(window, *dialog, 10, 30, 85); };
    auto* list = new GUISelect;
    list->id = ListId;
    list->rowHeight = RowHeight;
    // At 35 a row, the height of 295 shows eight whole rows and part of a ninth.
    list->SetRect(dialog->x + 20, dialog->y + 40, 410, 295);
    dialog->AddChild(list, true);
    // Attaching hands the theme's colours down: the list's own fill comes after.
    list->fillColor = DialogPanelFill;
    AddDialogLine(*dialog, 7, 355, 436);
    AddDialogButton(*dialog, "Teleport Next", TeleportNextId, 22, 364, 95, 25)->onClick = [this](int, int) {
        TeleportNext();
    };
    AddDialogButton(*dialog, "Refresh", RefreshId, 167, 364, 95, 25)->onClick = [this](int, int) {
        if (requests.onlineList)
            requests.onlineList();
    };
    AddDialogButton(*dialog, "Close", CloseId, 333, 364, 95, 25)->onClick = [this](int, int) { Close(); };
    window.GetGUI()->focus = list;
    // Asked for last, because Update drops rows when it finds no list control to put them in.
    if (requests.onlineList)
        requests.onlineList();
}

void OnlineListDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

void OnlineListDialog::Update(bool clear, const std::vector<OnlineListRow>& rows) {
    GUISelect* list = FindList();
    if (!list)
        return;
    if (clear)
        Begin(*list);
    for (const OnlineListRow& row : rows)
        Add(*list, row);
    End(*list);
}

void OnlineListDialog::Begin(GUISelect& list) {
    // Read before the rows go. The value outlasts this message: with 40 saved and only 30 rows in
    // the first message, End falls back to the first row, and a second message of 20 more rows
    // brings row 40 back.
    savedSelection = list.selected;
    list.Clear();
}

void OnlineListDialog::Add(GUISelect& list, const OnlineListRow& row) {
    // Checked for each row against the list itself, so the limit also holds over several messages
    // without a clear.
    if (list.GetRowCount() >= MaxOnlineListRows)
        return;
    list.AddItem(row.name, "Level " + std::to_string(row.level), -1, std::to_string(row.idleSeconds) + " seconds idle",
                 std::to_string(row.onlineMinutes) + " minutes online", nullptr, nullptr);
}

void OnlineListDialog::End(GUISelect& list) {
    list.LayoutScrollbar();
    list.SetSelected(savedSelection);
    list.ScrollToSelected();
}

void OnlineListDialog::TeleportNext() {
    GUISelect* list = FindList();
    if (!list)
        return;
    std::string name = list->GetSelectedText();
    if (name.empty())
        return;
    if (requests.talk)
        requests.talk(TeleportCommand + name);
    // Moves on even when no talk function is set. From the last of three rows this asks for index
    // 3, which is no row, and the selection returns to the first.
    list->SetSelected(list->selected + 1);
    list->ScrollToSelected();
}

GUISelect* OnlineListDialog::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}
