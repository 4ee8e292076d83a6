#include "app/OptionsDialog.h"

#include "app/Main.h"
#include "app/Options.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"

OptionsDialog::OptionsDialog() : window(Main::GetInstance()->GetWindow()), gui(window->GetGUI()) {}

OptionsDialog::~OptionsDialog() {
    gui->RemoveLater(WindowId);
    Main::GetInstance()->GetOptions()->Save();
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}
