#include "dialogs/library_social/MinimapDialog.h"

#include "app/Main.h"
#include "dialogs/WindowShell.h"
#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"

namespace {

// The least and greatest size the player may drag the window to.
constexpr float MinWidth = 600;
constexpr float MaxWidth = 1600;
constexpr float MinHeight = 500;
constexpr float MaxHeight = 1400;

} // namespace

MinimapDialog::MinimapDialog(MinimapStore&, QuestStore&, LibraryStore&)
    : gui(Main::GetInstance()->GetWindow()->GetGUI()) {}

MinimapDialog::Size MinimapDialog::WindowSize(int screenWidth, int screenHeight) {
    if (screenWidth >= 1600 && screenHeight >= 1000)
        return {1100, 750};
    if (screenWidth >= 1280 && screenHeight >= 720)
        return {1000, 700};
    return {800, 500};
}

void MinimapDialog::OpenWindow() {
    if (gui->FindControl(WindowId))
        return;
    KWindow* window = gui->GetWindow();
    Size size = WindowSize(window ? window->GetWidth() : 0, window ? window->GetHeight() : 0);
    GUIDialog* dialog = OpenWindowShell(*gui, WindowId, size.width, size.height, "World Map");
    dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
    dialog->SetSizeLimits(MinWidth, MaxWidth, MinHeight, MaxHeight);
}

void MinimapDialog::Hide() {
    Close();
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}

void MinimapDialog::Close() {
    if (GUIControl* dialog = gui->FindControl(WindowId))
        gui->RemoveControl(dialog, true);
}
