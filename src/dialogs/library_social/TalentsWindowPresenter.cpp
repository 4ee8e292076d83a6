#include "dialogs/library_social/TalentsWindowPresenter.h"

#include "dialogs/WindowShell.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

void TalentsWindowPresenter::Toggle() {
    if (GUIControl* open = gui->FindControl(WindowId)) {
        gui->RemoveControl(open, true);
        return;
    }
    OpenWindowShell(*gui, WindowId, Width, Height, "")->AddFlags(GUIControlFlag::Hidden);
}
