#include "dialogs/items_economy/TradeWindow.h"

#include "app/Main.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

namespace {

constexpr int ChatLineId = 25;

} // namespace

TradeWindow::~TradeWindow() {
    KGUI* gui = Main::GetInstance()->GetWindow()->GetGUI();
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindControl(ChatLineId);
}
