/*
 * Connects the chat's routing to the running game by filling a set of callbacks. The screen and
 * the connection are fetched anew on each call, so the same hooks keep working while either comes
 * and goes. Without them a callback does nothing or gives an answer that routing takes as "no".
 * Options are read at each call too, so a changed setting applies from the next line.
 */
#include "gamescreen/ChatWiring.h"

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

// The hooks keep references to `window` and `options`, so both must outlive them. `protocol` and
// `screen` may answer null but must not be empty functions, since calling one throws.
ChatHooks GameChatHooks(KWindow& window, Options& options, std::function<Protocol*()> protocol,
                        std::function<GameScreen*()> screen) {
    // The map belongs to the current screen, so the pointer is used within one call and never
    // kept.
    auto gameMap = [screen]() -> Map* {
        GameScreen* current = screen();
        return current ? current->map.get() : nullptr;
    };
    ChatHooks hooks;
    hooks.window = [&window] { return &window; };
    hooks.isIgnored = [screen](const std::string& name) {
        GameScreen* current = screen();
        return current && current->IsIgnored(name);
    };
    hooks.toItemLibrary = [screen](const std::string& text) {
        GameScreen* current = screen();
        return current && current->ShowItemTradeInfo(text);
    };
    // Each step may be missing; the empty name then makes routing treat no line as the player's
    // own.
    hooks.ownName = [gameMap]() -> std::string {
        Map* map = gameMap();
        Creature* own = map ? map->GetLocalPlayer().GetCreature() : nullptr;
        return own ? own->GetName() : std::string();
    };
    // No position means that routing adds no speech.
    hooks.findCreature = [gameMap](const std::string& name) -> std::optional<Position> {
        Map* map = gameMap();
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
    hooks.sendTalk = [protocol](const std::string& text) {
        if (Protocol* connection = protocol())
            connection->SendTalk(text, "");
    };
    hooks.recordChannel = [&options](const std::string& name, bool open) { options.SetChannelOpen(name, open); };
    hooks.autoOpenTab = [&options] { return options.GetAutoOpenTab(); };
    hooks.lootMessageDisplay = [&options] { return options.GetLootMessageDisplay(); };
    // The side columns keep their default widths until there is a game screen.
    hooks.panelGeometry = [screen](int& left, int& right, int& panelHeight) {
        // Without a screen the arguments stay untouched and the caller's values hold, for instance
        // 165, 165 and 145 when a channel opens.
        if (GameScreen* current = screen()) {
            left = current->leftColumn->GetWidth();
            right = current->rightColumn->GetWidth();
            panelHeight = current->chatPanelHeight;
        }
    };
    hooks.clearInputLine = [&window] {
        // Looked up by id at each call, so no pointer to the input line can go stale.
        if (auto* line = window.GetGUI()->FindScreenControl<GUITextbox>(ChatSystem::InputLineId))
            line->SetText("");
    };
    hooks.localTime = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        // Fills the caller's own struct, unlike localtime, which shares one static buffer.
        localtime_r(&now, &local);
        return local;
    };
    return hooks;
}
