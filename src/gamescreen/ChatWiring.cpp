#include "gamescreen/ChatWiring.h"

#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/SideColumn.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "world/Creature.h"
#include "world/Map.h"

namespace {

Map* GameMap() {
    GameScreen* screen = Main::GetInstance()->GetGameScreen();
    return screen ? screen->map.get() : nullptr;
}

} // namespace

ChatHooks GameChatHooks() {
    ChatHooks hooks;
    hooks.window = [] { return Main::GetInstance()->GetWindow(); };
    hooks.isIgnored = [](const std::string& name) {
        GameScreen* screen = Main::GetInstance()->GetGameScreen();
        return screen && screen->IsIgnored(name);
    };
    hooks.toItemLibrary = [](const std::string& text) {
        GameScreen* screen = Main::GetInstance()->GetGameScreen();
        return screen && screen->ShowItemTradeInfo(text);
    };
    hooks.ownName = []() -> std::string {
        Map* map = GameMap();
        Creature* own = map ? map->GetLocalPlayer().GetCreature() : nullptr;
        return own ? own->GetName() : std::string();
    };
    hooks.findCreature = [](const std::string& name) -> std::optional<Position> {
        Map* map = GameMap();
        Creature* creature = map ? map->FindCreatureByName(name) : nullptr;
        if (!creature)
            return std::nullopt;
        return creature->GetPosition();
    };
    hooks.addSpeech = [](Position at, const std::string& name, const std::string& text) {
        StatusText::Instance()->AddSpeech(at, name, text);
    };
    hooks.showStatus = [](const std::string& text) { StatusText::Instance()->Show(text); };
    hooks.addStatusLine = [](const std::string& text) { StatusText::Instance()->AddLine(text); };
    hooks.showBroadcast = [](const std::string& text) { StatusText::Instance()->ShowBroadcastText(text); };
    hooks.showAnnouncement = [](const std::string& text) { StatusText::Instance()->ShowAnnouncementText(text); };
    hooks.sendTalk = [](const std::string& text) {
        if (Protocol* protocol = Main::GetInstance()->GetProtocol())
            protocol->SendTalk(text, "");
    };
    hooks.recordChannel = [](const std::string& name, bool open) {
        Main::GetInstance()->GetOptions()->SetChannelOpen(name, open);
    };
    hooks.autoOpenTab = [] { return Main::GetInstance()->GetOptions()->GetAutoOpenTab(); };
    hooks.lootMessageDisplay = [] { return Main::GetInstance()->GetOptions()->GetLootMessageDisplay(); };
    // The side columns keep their default widths until there is a game screen.
    hooks.panelGeometry = [](int& left, int& right, int& panelHeight) {
        if (GameScreen* screen = Main::GetInstance()->GetGameScreen()) {
            left = screen->leftColumn->GetWidth();
            right = screen->rightColumn->GetWidth();
            panelHeight = screen->chatPanelHeight;
        }
    };
    hooks.clearInputLine = [] {
        if (auto* line = dynamic_cast<GUITextbox*>(Main::GetInstance()->GetWindow()->GetGUI()->FindControl(
                ChatSystem::InputLineId)))
            line->SetText("");
    };
    hooks.localTime = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
    return hooks;
}
