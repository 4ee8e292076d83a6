#include "dialogs/WindowShell.h"

#include "gamescreen/GameScreen.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

GUIDialog* OpenWindowShell(KGUI& gui, int id, int width, int height, const std::string& title) {
    auto* dialog = new GUIDialog;
    dialog->id = id;
    dialog->SetRect(0, 0, width, height);
    if (!title.empty())
        dialog->SetTitle(title);
    gui.AddControl(dialog, true);
    dialog->CenterOnScreen();
    return dialog;
}

void CloseWindowShell(KGUI& gui, int id) {
    gui.RemoveLater(id);
    gui.focus = gui.FindControl(GameScreen::ChatLineId);
}
