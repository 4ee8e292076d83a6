#include "dialogs/items_economy/TradeWindow.h"

#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"

TradeWindow::~TradeWindow() {
    KGUI* gui = Main::GetInstance()->GetWindow()->GetGUI();
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}
