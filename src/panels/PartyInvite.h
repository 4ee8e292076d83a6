#pragma once
#include "panels/SideWindow.h"

#include <string>

// The "Party Invite" side window: who invited the player. Its buttons come with the side windows.
class PartyInvite : public SideWindow {
public:
    using SideWindow::SideWindow;

    // The invitation is over: the inviter is forgotten and the window hidden.
    void Dismiss();

    std::string inviterName;
};
