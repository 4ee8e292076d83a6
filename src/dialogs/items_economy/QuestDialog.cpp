#include "dialogs/items_economy/QuestDialog.h"

#include "app/Main.h"
#include "dialogs/WindowShell.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

QuestDialog::QuestDialog(QuestStore&, LibraryStore&, MinimapStore&) : gui(Main::GetInstance()->GetWindow()->GetGUI()) {}

void QuestDialog::OpenWindow() {
    OpenWindowShell(*gui, WindowId, Width, Height, "Quest & Achievement Log");
}

void QuestDialog::Close() {
    CloseWindowShell(*gui, WindowId);
}
