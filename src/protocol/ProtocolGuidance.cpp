// Messages that guide the player: the quest markers of the world map and the tutorial's steps,
// both posted to the game screen in wire order.
//  68 quest markers
//  81 tutorial overlay step
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

// Only exactly this clear flag empties the quest markers.
constexpr int ClearQuestMarkers = 1;
constexpr int QuestMarkersEnd = 0xFFFF;

} // namespace

// u8 clear flag; then markers {u16 x; u16 y; u8 z; string text; u16 value a; u16 value b} until
// an x of 0xFFFF. One piece of work per marker; a list cut short ends with the message.
void Protocol::ParseQuestMarker(NetMessage& message) {
    GameScreenPort* screen = host.GetGameScreen();
    if (message.GetByte() == ClearQuestMarkers) {
        if (screen)
            screen->ClearQuestMarkers();
        else
            host.PostToGameScreen([](GameScreenPort& later) { later.ClearQuestMarkers(); });
    }
    std::string text;
    while (message.GetRemaining() > 0) {
        int x = message.GetU16();
        if (x == QuestMarkersEnd)
            break;
        int y = message.GetU16();
        int z = message.GetByte();
        message.ReadString(text);
        int valueA = message.GetU16();
        int valueB = message.GetU16();
        if (screen)
            screen->AddQuestMarker(x, y, z, text, valueA, valueB);
        else
            host.PostToGameScreen(
                [=](GameScreenPort& later) { later.AddQuestMarker(x, y, z, text, valueA, valueB); });
    }
}

// u16 target control; string text; u8 count; count x u16 highlighted control.
void Protocol::ParseTutorialOverlay(NetMessage& message) {
    TutorialStep& step = tutorialStep;
    step.target = message.GetU16();
    message.ReadString(step.text);
    int count = message.GetByte();
    step.highlighted.clear();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
        step.highlighted.push_back(message.GetU16());
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->AddTutorialStep(step);
    else
        host.PostToGameScreen([step](GameScreenPort& screen) { screen.AddTutorialStep(step); });
}
