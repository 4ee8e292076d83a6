/*
 * Builds a row of three buttons inside the dialog and turns each click into one protocol request.
 * InternalInitialize creates the row and its buttons, InternalUpdate keeps the row in place as the
 * dialog moves, and the setters change what is shown. The lock state flows one way: a click only
 * asks the server, and SetLocked is what changes the stored state and the label.
 */
#include "panels/HouseSideWindow.h"

#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILinearLayout.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"

namespace {

constexpr int RowLeft = 6;
constexpr int RowTop = 24;
constexpr int RowWidthLess = 20;
constexpr int RowHeight = 22;
constexpr int RowSpacing = 5;
constexpr int Horizontal = 0;

} // namespace

void HouseSideWindow::InternalInitialize() {
    dialog->SetHeight(Height);
    row = new GUILinearLayout(Horizontal);
    row->SetSpacing(RowSpacing);
    dialog->AddChild(row, true);
    exitButton = AddButton(ExitButtonId, "Exit");
    exitButton->onClick = [this](int, int) {
        if (protocol)
            protocol->SendTalk(ExitCommand, ChannelMain);
    };
    manageButton = AddButton(ManageButtonId, "Manage");
    manageButton->onClick = [this](int, int) {
        if (protocol)
            protocol->SendTalk(ManageCommand, ChannelMain);
    };
    lockButton = AddButton(LockButtonId, "");
    // The shown state changes only when the server's square says so.
    lockButton->onClick = [this](int, int) {
        // Asks for the opposite of the shown state: 0 while locked, 1 while unlocked.
        if (protocol)
            protocol->SendHouseLock(locked ? 0 : 1);
    };
    UpdateLockButton();
}

GUIButton* HouseSideWindow::AddButton(int id, const std::string& text) {
    auto* button = new GUIButton;
    button->id = id;
    button->SetText(text);
    button->SetSize(0, RowHeight);
    button->SetWeight(1);
    row->AddChild(button, true);
    return button;
}

void HouseSideWindow::InternalUpdate() {
    GUIDialog* shown = GetDialog();
    if (!shown || !row)
        return;
    // The row follows the dialog's position and width: a dialog 170 wide gives a row 150 wide that
    // starts 6 pixels in.
    row->SetRect(shown->x + RowLeft, shown->y + RowTop, shown->requestedWidth - RowWidthLess, RowHeight);
    row->SetFlag(GUIControlFlag::Hidden, IsMinimized());
}

void HouseSideWindow::Show() {
    if (GUIDialog* inTree = GetDialog())
        inTree->SetFlag(GUIControlFlag::Hidden, false);
}

void HouseSideWindow::Hide() {
    if (GUIDialog* inTree = GetDialog())
        inTree->SetFlag(GUIControlFlag::Hidden, true);
}

void HouseSideWindow::SetLocked(bool value) {
    if (value == locked)
        return;
    locked = value;
    UpdateLockButton();
}

// Does nothing before InternalInitialize has made the button; that method ends with this call, so
// a state set earlier still reaches the label.
void HouseSideWindow::UpdateLockButton() {
    if (!lockButton)
        return;
    lockButton->SetText(locked ? "Unlock" : "Lock");
    lockButton->SetToggled(locked);
}

void HouseSideWindow::SetHouseName(const std::string& name) {
    SetTitle(name.empty() ? Title : name);
}
