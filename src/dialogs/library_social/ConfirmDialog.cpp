/*
 * Shows one question at a time and runs the stored action when "OK" is pressed. OpenWindow stores
 * the message and action in the object before it looks for a window, and the draw handler and the
 * "OK" handler read them from there, which is how a second request takes over a window already on
 * screen. Those handlers point back to this object, so it has to outlive the window.
 */
#include "dialogs/library_social/ConfirmDialog.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>

namespace {

ConfirmDialog* instance = nullptr;

constexpr int Width = 280;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t TextColor = 0xffc8c8c8;

// Fewer than two line breaks give 135; two give 20 * 2 + 115 = 155 and three give 175. Only line
// breaks count, so a long line adds no height.
int HeightFor(const std::string& text) {
    auto newlines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return newlines < 2 ? 135 : 20 * newlines + 115;
}

// The offsets are added to the dialog's position at this moment, so the dialog must have its
// rectangle before its buttons are made.
GUIButton* AddButton(GUIControl* dialog, const char* label, int x, int y) {
    auto* button = new GUIButton;
    button->SetText(label);
    button->SetRect(dialog->x + x, dialog->y + y, 95, 25);
    dialog->AddChild(button, true);
    return button;
}

} // namespace

ConfirmDialog::ConfirmDialog(KWindow& window) : window(window) {
    if (!instance)
        instance = this;
}

// Another object that still exists does not move up: Instance answers null until a new one is
// constructed.
ConfirmDialog::~ConfirmDialog() {
    if (instance == this)
        instance = nullptr;
}

ConfirmDialog* ConfirmDialog::Instance() {
    return instance;
}

void ConfirmDialog::OpenWindow(const std::string& title, const std::string& message,
                               std::function<void()> confirm) {
    text = message;
    onConfirm = std::move(confirm);
    KGUI* gui = window.GetGUI();
    if (GUIDialog* shown = gui->FindStayingWindow(WindowId)) {
        // An "OK" held on the old question must not confirm this one.
        shown->ForgetInput();
        // The open window keeps its first title and height, even when the new text has more lines.
        return;
    }
    int height = HeightFor(text);
    auto* dialog = new GUIDialog;
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - height / 2, Width, height);
    dialog->SetTitle(title);
    dialog->id = WindowId;
    gui->AddControl(dialog, true);
    dialog->onAfterDraw = [this, dialog] { Draw(*dialog); };
    auto* separator = new GUILine;
    separator->SetRect(dialog->x + 7, dialog->y + height - 45, 266, 1);
    dialog->AddChild(separator, true);
    AddButton(dialog, "OK", 32, height - 35)->onClick = [this](int, int) {
        Close();
        // Run from a copy: an action that asks again replaces the stored one while it runs.
        std::function<void()> action = onConfirm;
        // Without an action, "OK" only closes the window, as "Cancel" does.
        if (action)
            action();
    };
    AddButton(dialog, "Cancel", 153, height - 35)->onClick = [this](int, int) { Close(); };
}

void ConfirmDialog::Draw(const GUIControl& dialog) {
    KGUI* gui = window.GetGUI();
    KGraphics* graphics = window.GetGraphics();
    // The 85 leaves room for the title and the buttons: at height 135 the panel runs from 30 to
    // 80, the separator lies at 90 and the buttons run from 100 to 125.
    graphics->DrawBevelBox(dialog.x + 10, dialog.y + 30, dialog.width - 20, dialog.height - 85,
                           gui->root->lightColor, gui->root->darkColor, PanelFill);
    Color color = Color::FromValue(TextColor);
    graphics->DrawText(text, dialog.x + 20, dialog.y + 40, &color, true, nullptr);
}

// The window goes at once, so that an action opening another confirmation gets a fresh window.
void ConfirmDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (GUIControl* dialog = gui->FindWindow(WindowId))
        gui->RemoveControl(dialog, true);
    // Also reached when no window was found, so every call of Close moves the focus.
    FocusChatLine(*gui);
}
