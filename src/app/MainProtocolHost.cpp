#include "app/MainProtocolHost.h"

#include "app/Main.h"
#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"

namespace {

constexpr uint32_t DisabledFlag = 64;

} // namespace

void MainProtocolHost::ShowMessageBox(const std::string& title, const std::string& text, bool closable) {
    KGUI* gui = main.GetWindow()->GetGUI();
    gui->ShowMessageBox(title, text);
    if (GUIControl* close = gui->FindControl(KGUI::messageBoxButtonId))
        close->SetFlag(DisabledFlag, !closable);
}

bool MainProtocolHost::HasGameScreen() {
    return main.GetGameScreen() != nullptr;
}
