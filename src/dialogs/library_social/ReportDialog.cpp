#include "dialogs/library_social/ReportDialog.h"

#include "app/Main.h"
#include "dialogs/WindowShell.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

ReportDialog::ReportDialog() : gui(Main::GetInstance()->GetWindow()->GetGUI()) {}

void ReportDialog::OpenWindow() {
    OpenWindowShell(*gui, WindowId, Width, Height, "Report");
}

void ReportDialog::Close() {
    CloseWindowShell(*gui, WindowId);
}
