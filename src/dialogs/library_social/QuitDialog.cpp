#include "dialogs/library_social/QuitDialog.h"

#include "app/Main.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

namespace {

constexpr int LogoutId = 92;
constexpr int QuitId = 90;
constexpr int CancelId = 91;
constexpr uint32_t WarningColor = 0xff8080ff;
constexpr uint32_t PanelFill = 0x1e000000;

const char* const Lines[] = {
    "If you were recently involved in a fight and quit, your",
    "character might stay in game and get killed. It is",
    "recommended to log out using Ctrl + L.",
};

// Taken from Main each time: the instance outlives any one window.
KGUI* Gui() {
    return Main::GetInstance()->GetWindow()->GetGUI();
}

GUIText* AddText(GUIControl* dialog, const char* text, int x, int y) {
    auto* label = new GUIText;
    label->text = text;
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

QuitDialog* QuitDialog::Instance() {
    static QuitDialog* instance = new QuitDialog();
    return instance;
}

GUIControl* QuitDialog::OpenWindow() {
    KGUI* gui = Gui();
    if (GUIControl* open = gui->FindControl(WindowId))
        return open;
    KWindow* window = Main::GetInstance()->GetWindow();
    auto* dialog = new GUIDialog;
    dialog->SetRect(window->GetWidth() / 2 - 135, window->GetHeight() / 2 - 130, 350, 150);
    dialog->SetTitle("Quit Client");
    dialog->id = WindowId;
    gui->AddControl(dialog, true);
    dialog->afterDrawCallback = Draw;
    dialog->afterDrawContext = dialog;

    GUIText* warning = AddText(dialog, "Warning! The character might stay online and die!", 15, 33);
    GUIStyle style = warning->GetStyle();
    style.textColor = WarningColor;
    warning->SetStyleRecursive(style);
    int lineY = 47;
    for (const char* line : Lines) {
        AddText(dialog, line, 15, lineY);
        lineY += 15;
    }
    auto* separator = new GUILine;
    separator->SetRect(dialog->x + 7, dialog->y + 105, 336, 1);
    dialog->AddChild(separator, true);
    AddButton(dialog, "Logout", LogoutId, 17, 115)->onClick = [](int, int) {
        Main::GetInstance()->GetProtocol()->SendLogout();
        Close();
    };
    // Ends the client without a logout request.
    AddButton(dialog, "Quit", QuitId, 128, 115)->onClick = [](int, int) {
        Main::GetInstance()->GetWindow()->SetRunning(false);
    };
    AddButton(dialog, "Cancel", CancelId, 238, 115)->onClick = [](int, int) { Close(); };
    gui->defaultButtonId = CancelId;
    return dialog;
}

void QuitDialog::Draw(void* context) {
    auto* dialog = static_cast<GUIControl*>(context);
    KGUI* gui = Gui();
    Main::GetInstance()->GetWindow()->GetGraphics()->DrawBevelBox(
        dialog->x + 10, dialog->y + 28, dialog->width - 20, 70, gui->root->lightColor, gui->root->darkColor,
        PanelFill);
}

void QuitDialog::Close() {
    KGUI* gui = Gui();
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}
