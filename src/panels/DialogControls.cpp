/*
 * Builds small dialogs and popup menus out of GUI controls and handles their opening, raising and
 * closing. Callers place controls relative to the dialog, and the helpers turn that into screen
 * coordinates at once, so a dialog needs its position before it is filled. Closing is deferred: a
 * dialog on its way out can still be found by its id, and can be taken back instead of being built
 * anew.
 */
#include "panels/DialogControls.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUIMenu.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"

namespace {

// The chat input line, which gets the keyboard back when a dialog closes.
constexpr int ChatLineId = 25;
constexpr int MenuRowHeight = 20;
constexpr int MenuPadding = 6;

} // namespace

GUIText* AddDialogText(GUIControl& dialog, const std::string& text, int x, int y) {
    auto* label = new GUIText;
    label->text = text;
    label->SetPosition(dialog.x + x, dialog.y + y);
    dialog.AddChild(label, true);
    return label;
}

GUIButton* AddDialogButton(GUIControl& dialog, const std::string& text, int id, int x, int y, int w, int h) {
    auto* button = new GUIButton;
    button->SetText(text);
    button->id = id;
    button->SetRect(dialog.x + x, dialog.y + y, w, h);
    dialog.AddChild(button, true);
    return button;
}

GUITextbox* AddDialogTextbox(GUIControl& dialog, int id, int x, int y, int w, int h) {
    auto* box = new GUITextbox;
    box->id = id;
    box->SetRect(dialog.x + x, dialog.y + y, w, h);
    dialog.AddChild(box, true);
    return box;
}

void AddDialogLine(GUIControl& dialog, int x, int y, int w) {
    auto* line = new GUILine;
    line->SetRect(dialog.x + x, dialog.y + y, w, 1);
    dialog.AddChild(line, true);
}

// Removal waits because this is called from the click handlers of the dialog's own buttons, which
// must outlive the call. The keyboard moves to the chat line at once.
void CloseDialogToChat(KGUI& gui, int id) {
    gui.RemoveLater(id);
    FocusChatLine(gui);
}

void FocusChatLine(KGUI& gui) {
    gui.focus = gui.FindScreenControl<GUITextbox>(ChatLineId);
}

// The x inset applies to both sides, while bottomMargin comes off the whole dialog height, not the
// height below y: 120 high with a margin of 81 gives a 39-pixel panel, from 28 to 67 when y is 28.
void DrawDialogPanel(KWindow& window, const GUIControl& dialog, int x, int y, int bottomMargin) {
    KGUI* gui = window.GetGUI();
    window.GetGraphics()->DrawBevelBox(dialog.x + x, dialog.y + y, dialog.width - 2 * x,
                                       dialog.height - bottomMargin, gui->root->lightColor,
                                       gui->root->darkColor, DialogPanelFill);
}

void OpenPopupMenu(KGUI& gui, int id, int x, int y, const std::vector<PopupMenuRow>& rows,
                   const std::function<void(int id)>& run, int width, int height) {
    if (GUIMenu* open = gui.FindWindow<GUIMenu>(id))
        gui.RemoveControl(open, true);
    auto* menu = new GUIMenu;
    menu->id = id;
    // Without a given height the menu fits its rows: three rows make 3 * 20 + 6 = 66 pixels.
    if (height <= 0)
        height = MenuRowHeight * static_cast<int>(rows.size()) + MenuPadding;
    menu->SetRect(x, y, width, height);
    for (const PopupMenuRow& row : rows)
        menu->AddItem(row.id, row.label, row.enabled, nullptr, run);
    gui.AddControl(menu, true);
}

// Answers null when a window with this id stays open, so callers must check before adding
// controls.
GUIDialog* OpenCentredDialog(KWindow& window, int id, int width, int height, std::string_view title) {
    KGUI* gui = window.GetGUI();
    if (gui->FindStayingWindow(id))
        return nullptr;
    auto* dialog = new GUIDialog;
    dialog->id = id;
    dialog->SetRect(window.GetWidth() / 2 - width / 2, window.GetHeight() / 2 - height / 2, width, height);
    dialog->SetTitle(std::string(title));
    gui->AddControl(dialog, true);
    return dialog;
}

// Null means there is nothing to take back: no such window, or one that is not closing. On success
// the dialog keeps the controls it had.
GUIDialog* ReopenClosingDialog(KWindow& window, int id, int width, int height, std::string_view title) {
    KGUI* gui = window.GetGUI();
    GUIDialog* dialog = gui->FindWindow(id);
    if (!dialog || !dialog->IsClosing())
        return nullptr;
    RaiseCentred(window, *dialog, width, height);
    if (dialog->title != title)
        dialog->SetTitle(std::string(title));
    dialog->ForgetInput();
    return dialog;
}

void RaiseCentred(KWindow& window, GUIDialog& dialog, int width, int height) {
    KGUI* gui = window.GetGUI();
    // Without this the raised dialog would still be taken away by the removal already asked for.
    gui->CancelRemoval(dialog);
    // On top, as a window just added.
    gui->root->BringToFront(&dialog);
    // The size serves only to find the centre; the dialog is not resized. In a window 1000 wide, a
    // 280-wide dialog at x 400 belongs at 360 and moves by -40.
    dialog.MoveBy(window.GetWidth() / 2 - width / 2 - dialog.x,
                  window.GetHeight() / 2 - height / 2 - dialog.y);
}

void OpenNameDialog(KWindow& window, const NameDialogIds& ids, const std::string& title,
                    const std::string& confirmText, std::function<void(const std::string& name)> act) {
    KGUI* gui = window.GetGUI();
    if (gui->FindStayingWindow(ids.window))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = ids.window;
    dialog->SetRect(window.GetWidth() / 2 - 135, window.GetHeight() / 2 - 130, 280, 120);
    dialog->SetTitle(title);
    gui->AddControl(dialog, true);
    // The panel is 39 pixels high on the 120-pixel dialog.
    dialog->onAfterDraw = [&window, dialog] { DrawDialogPanel(window, *dialog, 10, 28, 81); };
    AddDialogText(*dialog, "Player name:", 20, 38)->id = ids.label;
    GUITextbox* box = AddDialogTextbox(*dialog, ids.textbox, 115, 35, 145, 25);
    AddDialogLine(*dialog, 7, 75, 266);
    // Copied because ids is the caller's and may be gone by the time a button is clicked.
    int windowId = ids.window;
    int confirmId = ids.confirm;
    auto close = [gui, windowId, confirmId] {
        gui->ReleaseDefaultButton(confirmId);
        CloseDialogToChat(*gui, windowId);
    };
    // An empty name closes the dialog without calling act. Closing comes after act, so the chat
    // line ends up with the keyboard even if act moved the focus.
    AddDialogButton(*dialog, confirmText, ids.confirm, 37, 87, 95, 25)->onClick = [box, act, close](int, int) {
        std::string name = box->GetText();
        if (!name.empty())
            act(name);
        close();
    };
    AddDialogButton(*dialog, "Cancel", ids.cancel, 147, 87, 95, 25)->onClick = [close](int, int) { close(); };
    gui->focus = box;
    gui->defaultButtonId = ids.confirm;
}
