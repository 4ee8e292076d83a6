#include "dialogs/items_economy/AllSpellsWindow.h"

#include "dialogs/WindowShell.h"
#include "gui/KGUI.h"

void AllSpellsWindow::OpenWindow() {
    if (!gui.FindControl(WindowId))
        OpenWindowShell(gui, WindowId, Width, Height, "Spell Library");
    if (requestSpells)
        requestSpells();
}

void AllSpellsWindow::Close() {
    if (gui.FindControl(WindowId))
        CloseWindowShell(gui, WindowId);
}
