#include "panels/SideWindow.h"

#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

void SideWindow::HandleRightClick(int x, int y) {
    if (GUIDialog* shown = ShownDialog(); shown && shown->ContainsWithEdges(x, y))
        OnRightClick(x, y);
}

GUIDialog* SideWindow::ShownDialog() const {
    // The dialog may have left the tree (and been deleted) without the window knowing.
    if (!dialog || !gui || gui->FindControl(dialog->id) != dialog)
        return nullptr;
    return dialog->HasFlag(GUIControlFlag::Hidden) ? nullptr : dialog;
}
