// World messages read straight from the dispatcher: short handlers that act on the game screen,
// its world or the screen texts. Every field is read whether or not there is a game screen.
//   3 world entered
//  15 status text
//  16 animated text
//  18 targets
//  19 world light
//  22 disconnect
//  46 resume walk
//  89 spell cursor
#include "gui/KGUI.h"
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/AmbientLight.h"
#include "world/LightMap.h"
#include "world/Map.h"

namespace {

namespace SpellCursorKind {
constexpr int Cancel = 0;
constexpr int Area = 1;
} // namespace SpellCursorKind

} // namespace

Map* Protocol::GetMap() {
    GameScreenPort* screen = host.GetGameScreen();
    return screen ? &screen->GetMap() : nullptr;
}

// u32 own creature id; u32, u8, u32 not used; u32 map revision. The game screen takes over from
// the login screen, and the "Connecting" box goes.
void Protocol::ParseEnterWorld(NetMessage& message) {
    uint32_t ownId = message.GetU32();
    message.GetU32();
    message.GetByte();
    message.GetU32();
    uint32_t revision = message.GetU32();
    host.EnterGame(revision);
    if (GameScreenPort* screen = host.GetGameScreen()) {
        Map& map = screen->GetMap();
        // Another id names another creature: the local player looks it up afresh.
        if (map.ownCreatureId != ownId)
            map.GetLocalPlayer().SetCreature(map.GetCreature(ownId));
        map.ownCreatureId = ownId;
        screen->StartFadeIn();
    }
    host.RemoveControlLater(KGUI::MessageBoxId);
    initialLoad = false;
}

// string text.
void Protocol::ParseStatusText(NetMessage& message) {
    message.ReadString(statusText);
    host.ShowStatusText(statusText);
}

// u16 x; u16 y; string text; u8 kind (1 red, 2 white, 3 green, 4 blue).
void Protocol::ParseAnimatedText(NetMessage& message) {
    int x = 0;
    int y = 0;
    ReadFieldRun<4>(message, [&](auto& in) {
        x = in.GetU16();
        y = in.GetU16();
    });
    message.ReadString(animatedText);
    int kind = message.GetByte();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->AddAnimatedText(x, y, kind, animatedText);
}

// u32 attack target; u32 follow target; u8 clear-walk flag (not 0 removes the walk destination).
void Protocol::ParseTargets(NetMessage& message) {
    uint32_t attack = message.GetU32();
    uint32_t follow = message.GetU32();
    bool clearWalk = message.GetByte() != 0;
    Map* map = GetMap();
    if (!map)
        return;
    map->SetTargets(attack, follow);
    if (clearWalk)
        map->SetWalkDestination({0, 0, 0});
}

// u8 ambient level; u8 count; count x {u16 x; u16 y; u16 radius}. The sources replace the
// previous ones; a list that ends with the message ends there.
void Protocol::ParseWorldLight(NetMessage& message) {
    AmbientLight::GetInstance()->SetLevel(message.GetByte());
    int count = message.GetByte();
    LightMap* lights = LightMap::Instance();
    std::vector<LightArea> areas = lights->TakeSources();
    areas.clear();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        LightArea area;
        area.x = message.GetU16();
        area.y = message.GetU16();
        area.radius = message.GetU16();
        areas.push_back(area);
    }
    lights->SetSources(std::move(areas));
}

// No fields. The dispatcher stops, and the next update ends the session without a message.
void Protocol::ParseDisconnect(NetMessage&) {
    connection->Disconnect();
}

// No fields.
void Protocol::ParseResumeWalk(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->ResumeWalk();
}

// u8 kind: 1 is followed by the 11 rows of 15 cells of the area around the aimed square, 0
// cancels the cursor; any other kind carries and does nothing.
void Protocol::ParseSpellCursor(NetMessage& message) {
    int kind = message.GetByte();
    if (kind == SpellCursorKind::Area) {
        uint8_t bytes[std::tuple_size_v<decltype(Map::spellArea)>];
        message.GetBytes(bytes, static_cast<int>(std::size(bytes)));
        decltype(Map::spellArea) cells{};
        std::copy(std::begin(bytes), std::end(bytes), cells.begin());
        host.PostToGameScreen([cells](GameScreenPort& screen) {
            screen.GetMap().spellArea = cells;
            screen.GetMap().spellCursorActive = true;
        });
    } else if (kind == SpellCursorKind::Cancel) {
        host.PostToGameScreen([](GameScreenPort& screen) { screen.GetMap().CancelSpellCursor(); });
    }
}
