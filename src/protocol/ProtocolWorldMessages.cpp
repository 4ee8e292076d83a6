// World messages read straight from the dispatcher: short handlers that act on the game screen,
// its world or the screen texts. Every field is read whether or not there is a game screen.
//  15 status text
//  16 animated text
//  19 world light
//  22 disconnect
//  46 resume walk
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/AmbientLight.h"
#include "world/LightMap.h"

// string text.
void Protocol::ParseStatusText(NetMessage& message) {
    StatusText::Instance()->Show(message.GetString());
}

// u16 x; u16 y; string text; u8 kind (1 red, 2 white, 3 green, 4 blue).
void Protocol::ParseAnimatedText(NetMessage& message) {
    int x = message.GetU16();
    int y = message.GetU16();
    std::string text = message.GetString();
    int kind = message.GetByte();
    if (GameScreen* screen = host.GetGameScreen())
        screen->animatedTexts->Add(x, y, kind, text);
}

// u8 ambient level; u8 count; count x {u16 x; u16 y; u16 radius}. The sources replace the
// previous ones; a list that ends with the message ends there.
void Protocol::ParseWorldLight(NetMessage& message) {
    AmbientLight::GetInstance()->SetLevel(message.GetByte());
    int count = message.GetByte();
    std::vector<LightArea> areas;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        LightArea area;
        area.x = message.GetU16();
        area.y = message.GetU16();
        area.radius = message.GetU16();
        areas.push_back(area);
    }
    LightMap::Instance()->SetSources(std::move(areas));
}

// No fields. The dispatcher stops, and the next update ends the session without a message.
void Protocol::ParseDisconnect(NetMessage&) {
    connection->Disconnect();
}

// No fields.
void Protocol::ParseResumeWalk(NetMessage&) {
    if (GameScreen* screen = host.GetGameScreen())
        screen->clickHandler->ResumeWalk();
}
