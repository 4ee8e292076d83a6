#include "app/MainProtocolHost.h"

#include "app/CrashReporting.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "login/LoginStore.h"

void MainProtocolHost::ShowMessageBox(const std::string& title, const std::string& text, bool closable) {
    KGUI* gui = main.GetWindow()->GetGUI();
    gui->ShowMessageBox(title, text);
    if (GUIControl* close = gui->FindControl(KGUI::messageBoxButtonId))
        close->SetFlag(GUIControlFlag::Disabled, !closable);
}

bool MainProtocolHost::HasGameScreen() {
    return main.GetGameScreen() != nullptr;
}

void MainProtocolHost::ForgetGameProxy() {
    LoginStore* store = main.GetLoginStore();
    store->ClearGameProxy();
    store->Reset();
}

void MainProtocolHost::ReportProtocolError(const std::string& text) {
    CrashReporting::CaptureException("ProtocolError", text);
}
