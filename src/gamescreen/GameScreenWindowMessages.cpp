// The game screen's side of the window messages: cooldowns and the action group of the action
// bar, the tutorial banner and the "House" and "Party Invite" side windows.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/WindowLayout.h"
#include "panels/Actionbox.h"
#include "panels/HouseSideWindow.h"
#include "panels/PartyInvite.h"
#include "panels/TimedBanner.h"
#include "protocol/ChatChannelNames.h"
#include "settings/IniFile.h"
#include "settings/Options.h"

#include <algorithm>
#include <string>
#include <string_view>

void GameScreen::SetCooldown(uint32_t action, int seconds) {
    if (actionbox)
        actionbox->SetCooldown(static_cast<int32_t>(action), seconds);
}

void GameScreen::SetGroupCooldown(uint32_t group, int seconds) {
    if (actionbox)
        actionbox->SetGroupCooldown(static_cast<int32_t>(group), seconds);
}

void GameScreen::LoadActionGroups() {
    std::string character = GetPlayerName();
    if (!actionbox || character.empty())
        return;
    actionbox->SetBar(options->mainFile->GetInt(WindowsSection, ActionGroupKeyPrefix + character));
}

void GameScreen::QueueTutorialMessage(const std::string& text, int sprite) {
    // A showing banner takes the new text in place, as a new one would start.
    if (!banner) {
        banner = std::make_unique<TimedBanner>(text, sprite, KWindow::GetTimeMs());
        return;
    }
    banner->caption = text;
    banner->sprite = sprite;
    banner->start = KWindow::GetTimeMs();
}

void GameScreen::SetHouseInfo(const std::string& text) {
    if (houseSideWindow)
        houseSideWindow->SetHouseName(text);
}

void GameScreen::ShowPartyInvite(const std::string& inviter) {
    if (IsIgnored(inviter))
        return;
    // Put together in one string of the right size: the pieces are long.
    constexpr std::string_view Invited = "You have been invited to a party by ";
    constexpr std::string_view Accept = ". Accept from the Party Invite dialog or by typing #join ";
    // Written straight into the chat's next record, whose strings keep their room: sized once,
    // then the pieces copied in.
    ChatSystem* chat = ChatSystem::Instance();
    ChatMessage& line = chat->LineToFill();
    line.sender.clear();
    line.channel = ChannelMain;
    line.type = ChatServerLine;
    line.text.resize(Invited.size() + Accept.size() + 2 * inviter.size() + 1);
    char* out = line.text.data();
    for (std::string_view piece : {Invited, std::string_view(inviter), Accept, std::string_view(inviter)})
        out = std::copy(piece.begin(), piece.end(), out);
    *out = '.';
    chat->AddFilledLine();
    if (partyInvite)
        partyInvite->ShowInvite(inviter);
}
