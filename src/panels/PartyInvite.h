#pragma once
#include "panels/SideWindow.h"

#include <functional>
#include <string>

class GUIButton;

// The "Party Invite" side window: who invited the player, with "Accept" (which joins the party
// through the chat command) and "Reject" (which sends nothing). Hidden while no invitation waits.
class PartyInvite : public SideWindow {
public:
    static constexpr int AcceptId = 350;
    static constexpr int RejectId = 351;
    static constexpr uint32_t FromColour = 0xffc8c8c8;
    static constexpr uint32_t InviterColour = 0xffffffff;

    // talk sends a chat line to a channel.
    PartyInvite(int windowId, std::function<void(const std::string& text, const std::string& channel)> talk);

    // Shows the invitation of that name.
    void ShowInvite(const std::string& name);
    // The invitation is over: the inviter is forgotten and the window hidden.
    void Clear();
    void Accept();

    std::string inviterName;

protected:
    void InternalInitialize() override;
    void InternalUpdate() override;
    void InternalRender() override;

private:
    std::function<void(const std::string& text, const std::string& channel)> talk;
    GUIButton* acceptButton = nullptr;
    GUIButton* rejectButton = nullptr;
};
