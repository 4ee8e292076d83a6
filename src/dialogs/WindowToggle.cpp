/*
 * Flips a window between open and closed: RemoveOpenWindow takes a staying one away, and
 * ToggleWindow calls make only when nothing was removed.
 */
#include "dialogs/WindowToggle.h"

#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

bool RemoveOpenWindow(KGUI& gui, int id) {
    GUIControl* open = gui.FindStayingWindow(id);
    if (!open)
        return false;
    gui.RemoveControl(open, true);
    return true;
}

bool ToggleWindow(KGUI& gui, int id, const std::function<GUIDialog*()>& make) {
    if (RemoveOpenWindow(gui, id))
        return true;
    GUIDialog* dialog = make();
    gui.AddControl(dialog, true);
    dialog->CenterOnScreen();
    return false;
}
