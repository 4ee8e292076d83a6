#include "panels/GameMessageBox.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/GUIFrame.h"

namespace {

constexpr int Margin = 10;
constexpr int TextTop = 28;
constexpr int TextHeight = 240;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 24;
constexpr int DividerWidth = 480;
constexpr int DividerHeight = 2;

} // namespace

GameMessageBox::GameMessageBox() : text(new GUITextbox) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    text->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    text->SetRect(Margin, TextTop, Width - 2 * Margin, TextHeight);
    AddChild(text, true);
    auto* close = new GUIButton;
    close->id = KGUI::MessageBoxButtonId;
    close->SetText("Close");
    close->SetRect(Width - ButtonWidth - Margin, Height - ButtonHeight - Margin, ButtonWidth, ButtonHeight);
    // This box goes after the event pump, once the click's own walk of the tree is over; a box
    // shown meanwhile is another one and stays.
    close->onClick = [this](int, int) { GUIDialog::Close(); };
    AddChild(close, true);
    auto* divider = new GUIDivider;
    divider->SetRect(Margin, TextHeight + TextTop + Margin, DividerWidth, DividerHeight);
    AddChild(divider, true);
}

void GameMessageBox::Show(KGUI& gui, const std::string& title, const std::string& message) {
    auto* box = gui.FindStayingWindow<GameMessageBox>(WindowId);
    if (box) {
        // A "Close" held on the old message must not close the new one unread.
        box->ForgetInput();
    } else {
        box = new GameMessageBox;
        gui.AddControl(box, true);
    }
    box->SetTitle(title);
    box->text->SetText(message);
    if (box->x == 0)
        box->CenterOnScreen();
    gui.CloseMessageBox();
}

void GameMessageBox::Close(KGUI& gui) {
    if (GameMessageBox* box = gui.FindWindow<GameMessageBox>(WindowId))
        gui.RemoveControl(box, true);
}
