#include "dialogs/library_social/CrashReportingConsentDialog.h"

#include "engine/KWindow.h"

CrashReportingConsentDialog::CrashReportingConsentDialog(KWindow* window)
    : window(window), gui(window->GetGUI()) {}
