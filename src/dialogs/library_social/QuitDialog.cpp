/*
 * Builds a modeless warning with three ways out and keeps a global pointer to one QuitDialog.
 * OpenWindow creates the controls and hands them to the GUI, and their handlers call back into
 * this object, which must therefore outlive the window. Logout and Cancel both finish in Close,
 * while Quit stops the client's main window directly.
 */
#include "dialogs/library_social/QuitDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

// Not an owner: the constructor sets it and the destructor clears it.
QuitDialog* instance = nullptr;

constexpr uint32_t WarningColor = 0xff8080ff;
constexpr uint32_t PanelFill = 0x1e000000;

const char* const Lines[] = {
    "If you were recently involved in a fight and quit, your",
    "character might stay in game and get killed. It is",
    "recommended to log out using Ctrl + L.",
};

GUIText* AddText(GUIControl* dialog, const char* text, int x, int y) {
    auto* label = new GUIText;
    label->text = text;
    // Controls hold screen positions, so the offset is added to the dialog's corner.
    label->SetPosition(dialog->x + x, dialog->y + y);
    dialog->AddChild(label, true);
    return label;
}

GUIButton* AddButton(GUIControl* dialog, const char* text, int id, int x, int y) {
    auto* button = new GUIButton;
    button->SetText(text);
    button->id = id;
    button->SetRect(dialog->x + x, dialog->y + y, 95, 25);
    dialog->AddChild(button, true);
    return button;
}

} // namespace

QuitDialog::QuitDialog(KWindow& window, std::function<void()> logout)
    : window(window), logout(std::move(logout)) {
    // A second dialog does not replace the first.
    if (!instance)
        instance = this;
}

QuitDialog::~QuitDialog() {
    // Destroying a later dialog must not unregister the first one.
    if (instance == this)
        instance = nullptr;
}

QuitDialog* QuitDialog::Instance() {
    return instance;
}

GUIControl* QuitDialog::OpenWindow() {
    KGUI* gui = window.GetGUI();
    // Returning the open window avoids a second set of controls with the same ids.
    if (GUIControl* open = gui->FindStayingWindow(WindowId))
        return open;
    auto* dialog = new GUIDialog;
    dialog->SetRect(window.GetWidth() / 2 - 135, window.GetHeight() / 2 - 130, 350, 150);
    dialog->SetTitle("Quit Client");
    dialog->id = WindowId;
    gui->AddControl(dialog, true);
    // The handler is stored in the dialog it points to, so that pointer lasts as long as the
    // handler.
    dialog->onAfterDraw = [this, dialog] { Draw(*dialog); };

    GUIText* warning = AddText(dialog, "Warning! The character might stay online and die!", 15, 33);
    GUIStyle style = warning->GetStyle();
    style.textColor = WarningColor;
    warning->SetStyleRecursive(style);
    // The three lines land at 47, 62 and 77, inside the panel that Draw paints from 28 to 98.
    int lineY = 47;
    for (const char* line : Lines) {
        AddText(dialog, line, 15, lineY);
        lineY += 15;
    }
    auto* separator = new GUILine;
    separator->SetRect(dialog->x + 7, dialog->y + 105, 336, 1);
    dialog->AddChild(separator, true);
    AddButton(dialog, "Logout", LogoutId, 17, 115)->onClick = [this](int, int) {
        logout();
        Close();
    };
    // Ends the client without a logout request.
    AddButton(dialog, "Quit", QuitId, 128, 115)->onClick = [this](int, int) { window.SetRunning(false); };
    AddButton(dialog, "Cancel", CancelId, 238, 115)->onClick = [this](int, int) { Close(); };
    // Enter cancels, so a stray key press neither logs out nor ends the client.
    gui->defaultButtonId = CancelId;
    return dialog;
}

void QuitDialog::Draw(const GUIControl& dialog) {
    KGUI* gui = window.GetGUI();
    window.GetGraphics()->DrawBevelBox(dialog.x + 10, dialog.y + 28, dialog.width - 20, 70,
                                       gui->root->lightColor, gui->root->darkColor, PanelFill);
}

void QuitDialog::Close() {
    KGUI* gui = window.GetGUI();
    gui->ReleaseDefaultButton(CancelId);
    gui->RemoveLater(WindowId);
    FocusChatLine(*gui);
}
