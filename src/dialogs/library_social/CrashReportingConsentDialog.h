#pragma once

class KGUI;
class KWindow;

// The "Automatic Crash Reporting" question (GUI id 369) in its smallest form: it knows the
// window it will open in and opens nothing yet.
class CrashReportingConsentDialog {
public:
    explicit CrashReportingConsentDialog(KWindow* window);

    KWindow* window;
    KGUI* gui;
};
