#include "dialogs/WindowShell.h"

#include "gamescreen/GameScreen.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

GUIDialog* OpenWindowShell(KGUI& gui, int id, int width, int height, const std::string& title) {
    // One closed in this same frame is still there, its removal queued by id: adding the new one
    // would cancel that, and the old window would stay without an owner.
    if (GUIControl* closing = gui.FindControl(id))
        gui.RemoveControl(closing, true);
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
