// The chat's part of the game screen's saved layout, and the saved placements of container
// windows. Section "channels" of talvrin.ini holds the server channels the player had joined
// (written by the chat), "defaults" the once-only World channel (the chat panel's height is one
// of the window layout's keys); containers.ini holds the placement of container windows per
// character.
//   BuildChat, RestoreChat             the chat controls and channels, the chat panel height
//   container placements               LoadContainerPlacement, SaveContainerPlacement
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/GameScreenLayout.h"
#include "gamescreen/WindowLayout.h"
#include "gui/GUIButton.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Container.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"
#include "settings/IniFile.h"
#include "settings/Options.h"

#include <algorithm>

namespace {

constexpr const char* ChannelsSection = "channels";
constexpr const char* DefaultsSection = "defaults";
constexpr const char* WorldChannelKey = "worldchannel";
constexpr uint32_t PanelBackground = 0x32000000;
// The tab strip leaves this much room at its end for the chat buttons.
constexpr int TabStripReserve = 54;
constexpr int LeaveChannelSprite = 169;
constexpr int OpenChannelSprite = 880;
constexpr int IgnoreListSprite = 1530;
// Joined on the first run, in this order; "World" also once more through the marker.
const char* const FirstRunChannels[] = {"English", ChannelWorld, ChannelTrade, "Support", "Portuguese", "Polish"};
// A channel of older configurations, now "English".
constexpr const char* RenamedChannel = "Chat";
constexpr const char* RenamedTo = "English";
constexpr int ContainerMinWidth = 165;
constexpr int ContainerMaxWidth = 241;
constexpr int ContainerBottomMargin = 50;

void LeaveActiveChannel(Protocol* protocol) {
    ChatSystem* chat = ChatSystem::Instance();
    ChatChannel* active = chat->GetActiveChannel();
    if (!active || active->name == ChannelMain || active->name == ChannelLog)
        return;
    int type = active->type;
    std::string name = active->name;
    if (protocol)
        protocol->SendCloseChannel(type, name);
    chat->CloseChannel(type, name);
}

std::string ContainerKey(int index, const char* field) {
    return "container" + std::to_string(index) + field;
}

} // namespace

std::string ContainerSection(const std::string& character) {
    return "containers " + character;
}

void JoinSavedChannels(IniFile& ini, bool firstRun, const std::function<void(const std::string&)>& join) {
    if (firstRun) {
        for (const char* name : FirstRunChannels)
            join(name);
        ini.SetBool(DefaultsSection, WorldChannelKey, true);
        return;
    }
    for (const auto& [name, value] : ini.GetSection(ChannelsSection)) {
        if (value != "true")
            continue;
        if (name == RenamedChannel) {
            ini.SetBool(ChannelsSection, RenamedChannel, false);
            ini.SetBool(ChannelsSection, RenamedTo, true);
            join(RenamedTo);
            continue;
        }
        join(name);
    }
    if (!ini.GetBool(DefaultsSection, WorldChannelKey)) {
        join(ChannelWorld);
        ini.SetBool(DefaultsSection, WorldChannelKey, true);
    }
}

bool LoadContainerPlacement(const IniFile& containers, const std::string& character, int index, int windowWidth,
                            int windowHeight, ContainerPlacement& placement) {
    std::string section = ContainerSection(character);
    if (!containers.HasKey(section, ContainerKey(index, "x")))
        return false;
    placement.x = std::clamp(containers.GetInt(section, ContainerKey(index, "x")), -WindowLayout::PositionLimit,
                             windowWidth);
    placement.y = std::max(containers.GetInt(section, ContainerKey(index, "y")), -WindowLayout::PositionLimit);
    if (placement.y > windowHeight - ContainerBottomMargin)
        placement.y = windowHeight - ContainerBottomMargin;
    placement.width = std::clamp(containers.GetInt(section, ContainerKey(index, "width")), ContainerMinWidth,
                                 ContainerMaxWidth);
    // From a minimised window's height (lower reads as minimised too) to the tallest window.
    placement.height = std::clamp(containers.GetInt(section, ContainerKey(index, "height")),
                                  SideWindow::MinimizedHeight, Container::MaxHeight);
    placement.scroll = containers.GetInt(section, ContainerKey(index, "scroll"));
    return true;
}

void SaveContainerPlacement(IniFile& containers, const std::string& character, int index,
                            const ContainerPlacement& placement) {
    std::string section = ContainerSection(character);
    containers.SetInt(section, ContainerKey(index, "x"), placement.x);
    containers.SetInt(section, ContainerKey(index, "y"), placement.y);
    containers.SetInt(section, ContainerKey(index, "width"), placement.width);
    containers.SetInt(section, ContainerKey(index, "height"), placement.height);
    containers.SetInt(section, ContainerKey(index, "scroll"), placement.scroll);
}

bool GameScreen::BuildChat() {
    chatLine = new GUITextbox();
    chatLine->id = ChatSystem::InputLineId;
    chatLine->fillColor = PanelBackground;
    gui->AddControl(chatLine, true);
    auto* tabs = new GUITabgroup();
    tabs->id = ChatSystem::TabGroupId;
    tabs->SetEndReserve(TabStripReserve);
    tabs->SetAlwaysArrows(true);
    tabs->fillColor = PanelBackground;
    gui->AddControl(tabs, true);

    bool firstRun = options->mainFile->FindSection(ChannelsSection) == nullptr;
    ChatSystem* chat = ChatSystem::Instance();
    for (const char* name : {ChannelMain, ChannelNpc, ChannelLog})
        chat->OpenChannel(ChatChannel::ServerType, name);
    gui->focus = chatLine;

    auto* leave = new GUIButton();
    leave->id = ChatSystem::LeaveChannelButtonId;
    leave->SetIcon(LeaveChannelSprite);
    leave->onClick = [this](int, int) { LeaveActiveChannel(protocol); };
    gui->AddControl(leave, true);
    auto* open = new GUIButton();
    open->id = ChatSystem::OpenChannelButtonId;
    open->SetIcon(OpenChannelSprite);
    open->onClick = [this](int, int) { OpenChannelWindow(); };
    gui->AddControl(open, true);
    auto* ignore = new GUIButton();
    ignore->id = ChatSystem::IgnoreListButtonId;
    ignore->SetIcon(IgnoreListSprite);
    ignore->onClick = [this](int, int) { OpenIgnoreList(); };
    gui->AddControl(ignore, true);
    return firstRun;
}

void GameScreen::RestoreChat(bool firstRun) {
    chatPanelHeight = windowLayout->chatHeight;
    JoinSavedChannels(*options->mainFile, firstRun, [this](const std::string& name) {
        if (protocol)
            protocol->SendOpenChannel(ChatChannel::ServerType, name);
    });
}
