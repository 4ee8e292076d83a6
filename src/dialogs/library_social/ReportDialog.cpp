#include "dialogs/library_social/ReportDialog.h"

#include "dialogs/WindowShell.h"
#include "gui/KGUI.h"

void ReportDialog::OpenWindow() {
    OpenWindowShell(*gui, WindowId, Width, Height, "Report");
}

void ReportDialog::Close() {
    CloseWindowShell(*gui, WindowId);
}
