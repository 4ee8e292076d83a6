#include "dialogs/library_social/GMWindow.h"

#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"

namespace {

constexpr int Width = 300;
constexpr int Height = 120;

} // namespace

void GMWindow::OpenWindow() {
    KGUI* gui = window.GetGUI();
    if (gui->FindControl(WindowId))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(0, 0, Width, Height);
    dialog->SetTitle("GM Window");
    gui->AddControl(dialog, true);
    dialog->CenterOnScreen();

    auto* text = new GUITextbox;
    text->id = TextId;
    text->SetRect(dialog->x + 15, dialog->y + 35, Width - 30, 20);
    dialog->AddChild(text, true);

    auto* close = new GUIButton;
    close->id = CloseButtonId;
    close->SetText("Close");
    close->SetRect(dialog->x + Width - 95, dialog->y + Height - 35, 80, 25);
    close->onClick = [this](int, int) {
        // The owner deletes this window object; the action must not be its own member then.
        std::function<void()> action = onClose;
        if (action)
            action();
    };
    dialog->AddChild(close, true);
}

void GMWindow::Close() {
    KGUI* gui = window.GetGUI();
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}
