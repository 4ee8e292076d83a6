/*
 * Builds, fills and draws a small dialog in which a guild is founded under a typed name or joined
 * from a list. OpenWindow either takes back a window that is still closing or builds a new one,
 * and both paths fill the list through FillList. That copies the stored guilds, and Join later
 * turns the selected row into a guild id through the copy. Create and Join hand their values to
 * request functions given at construction; an unset one is skipped.
 */
#include "dialogs/library_social/NoGuildDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 420;
constexpr int Height = 350;
constexpr uint32_t TextColour = 0xffc8c8c8;
constexpr const char* Explanation[] = {
    "You are not currently in any guild. You can create your own",
    "for a fee of 10 premium cards. You can also join an existing",
    "guild, if you have been invited by a guild leader.",
};

} // namespace

NoGuildDialog::NoGuildDialog(KWindow& window, Requests requests) : window(window), requests(std::move(requests)) {}

NoGuildDialog::~NoGuildDialog() {
    Close();
}

void NoGuildDialog::OpenWindow() {
    if (requests.closeGuildWindow)
        requests.closeGuildWindow();
    // A window taken back still has its controls and click handlers, so only the typed name and
    // the rows are renewed, and the early return keeps a second set from being built.
    if (ReopenClosingDialog(window, WindowId, Width, Height, "No Guild")) {
        open = true;
        if (auto* box = dynamic_cast<GUITextbox*>(controls.Find(*window.GetGUI(), NameId)))
            box->SetText("");
        if (auto* list = dynamic_cast<GUISelect*>(controls.Find(*window.GetGUI(), ListId))) {
            list->Restart(0);
            FillList(*list);
        }
        return;
    }
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "No Guild");
    if (!dialog)
        return;
    open = true;
    dialog->onAfterDraw = [this] { Draw(); };
    AddDialogTextbox(*dialog, NameId, 30, 105, 250, 25);
    AddDialogButton(*dialog, "Create", CreateId, 290, 105, 100, 25)->onClick = [this](int, int) { Create(); };
    auto* list = new GUISelect;
    list->id = ListId;
    // SetRect takes screen coordinates, so the dialog's position is added here, while the
    // AddDialog helpers are given offsets inside the dialog.
    list->SetRect(dialog->x + 20, dialog->y + 150, 380, 100);
    dialog->AddChild(list, true);
    FillList(*list);
    AddDialogButton(*dialog, "Join Selected", JoinId, 20, 259, 380, 25)->onClick = [this](int, int) { Join(); };
    AddDialogLine(*dialog, 7, 305, 406);
    AddDialogButton(*dialog, "Close", CloseId, 150, 315, 120, 25)->onClick = [this](int, int) { Close(); };
}

void NoGuildDialog::FillList(GUISelect& list) {
    // Copied before the rows are made, because the row texts come from the copy and Join indexes
    // it by row.
    shownGuilds = guilds;
    // The rows of a window taken back from closing stay when they come out the same.
    list.Refill(static_cast<int>(shownGuilds.size()), [this](int i) {
        return GUISelect::RowTexts{shownGuilds[static_cast<size_t>(i)].name, "", "", ""};
    });
    list.LayoutScrollbar();
}

void NoGuildDialog::Close() {
    // Every guild message closes this window: once closed, it is gone or on its way out.
    if (!open)
        return;
    open = false;
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

void NoGuildDialog::Create() {
    auto* box = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, NameId));
    if (box && !box->GetText().empty() && requests.create)
        requests.create(box->GetText());
}

void NoGuildDialog::Join() {
    auto* list = dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
    // With three guilds shown, rows 0 to 2 pass. The size is cast to int so that a selection of -1
    // is not compared as a huge unsigned number.
    if (!list || list->selected < 0 || list->selected >= static_cast<int>(shownGuilds.size()))
        return;
    if (requests.join)
        requests.join(shownGuilds[static_cast<size_t>(list->selected)].id);
}

void NoGuildDialog::Draw() {
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    if (!dialog)
        return;
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    KGraphics* graphics = window.GetGraphics();
    // The three lines land 40, 55 and 70 below the dialog's top, above the box that starts at 95.
    int y = dialog->y + 40;
    for (const char* line : Explanation) {
        DrawOutlinedText(graphics, line, dialog->x + 20, y, TextColour);
        y += 15;
    }
    KGUI* gui = window.GetGUI();
    graphics->DrawBevelBox(dialog->x + 20, dialog->y + 95, dialog->width - 40, 45, gui->root->lightColor,
                           gui->root->darkColor, DialogPanelFill);
}
