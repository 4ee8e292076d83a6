/*
 * Shows one pending party invitation and answers it. ShowInvite stores the inviter and unhides the
 * window; the two buttons end in Clear, which forgets the inviter and hides it again, and Accept
 * first sends the join command. Only one name is held, so a newer invitation replaces the one on
 * show.
 */
#include "panels/PartyInvite.h"

#include "engine/KGraphics.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "panels/DialogControls.h"
#include "protocol/ChatChannelNames.h"

PartyInvite::PartyInvite(int windowId, std::function<void(const std::string&, const std::string&)> talk)
    : SideWindow(windowId), talk(std::move(talk)) {}

void PartyInvite::ShowInvite(const std::string& name) {
    inviterName = name;
    // "Accept" held on the invitation shown before must not join this inviter on release.
    for (GUIButton* button : {acceptButton, rejectButton})
        if (button)
            button->ForgetInput();
    if (GUIDialog* window = GetDialog())
        window->SetFlag(GUIControlFlag::Hidden, false);
}

void PartyInvite::Clear() {
    inviterName.clear();
    if (GUIDialog* window = GetDialog()) {
        // A hidden window gets no release: a press held on it now, on a button or the title bar,
        // would still be held when the next invitation shows it.
        window->ForgetInput();
        window->SetFlag(GUIControlFlag::Hidden, true);
    }
}

void PartyInvite::Accept() {
    // The command has to be sent before Clear, which empties inviterName.
    if (talk)
        talk("#join " + inviterName, ChannelMain);
    Clear();
}

void PartyInvite::InternalInitialize() {
    acceptButton = new GUIButton;
    acceptButton->id = AcceptId;
    acceptButton->SetText("Accept");
    acceptButton->onClick = [this](int, int) { Accept(); };
    dialog->AddChild(acceptButton, true);
    rejectButton = new GUIButton;
    rejectButton->id = RejectId;
    rejectButton->SetText("Reject");
    rejectButton->onClick = [this](int, int) { Clear(); };
    dialog->AddChild(rejectButton, true);
    // Places the new buttons at once; until then they have no rectangle.
    InternalUpdate();
}

void PartyInvite::InternalUpdate() {
    GUIDialog* window = GetDialog();
    // The two buttons are created together, so testing one is enough.
    if (!window || !acceptButton)
        return;
    for (GUIButton* button : {acceptButton, rejectButton})
        button->SetFlag(GUIControlFlag::Hidden, IsMinimized());
    if (IsMinimized())
        return;
    // The requested size stands in while the dialog has no actual one yet.
    int w = window->width > 0 ? window->width : window->requestedWidth;
    int h = window->height > 0 ? window->height : window->requestedHeight;
    // Both buttons are 55 wide with 8 pixels between them, around the middle. In a window 200 wide
    // they take 41 to 96 and 104 to 159, which leaves 41 on either side.
    acceptButton->SetRect(window->x + w / 2 - 59, window->y + h - 40, 55, 16);
    rejectButton->SetRect(window->x + w / 2 + 4, window->y + h - 40, 55, 16);
}

void PartyInvite::InternalRender() {
    const GUIDialog* window = DrawnDialog();
    if (!window)
        return;
    KGraphics* graphics = window->GetGraphics();
    int x = window->x;
    int y = window->y;
    int w = window->width;
    int h = window->height;
    GUIStyle style = window->GetStyle();
    graphics->DrawBevelBox(x + 8, y + 25, w - 16, h - 42, style.lightColor, style.darkColor, DialogPanelFill);
    graphics->SetClip(static_cast<float>(x + 8), static_cast<float>(y + 25), static_cast<float>(x + w - 8),
                      static_cast<float>(y + h - 17));
    // A text wider than the window gets a negative offset, so it runs out equally on both sides
    // and the clip cuts both ends: 260 pixels in a window of 200 start at x - 30.
    auto centred = [&](const std::string& text, int top, uint32_t colour) {
        DrawOutlinedText(graphics, text, x + (w - DefaultTextWidth(window->window, text)) / 2, y + top, colour);
    };
    centred("From", 30, FromColour);
    centred(inviterName, 46, InviterColour);
    graphics->ResetClip();
}
