// Animations the server starts on the map:
//  17 effects on squares of the player's floor
//  21 a missile along a path
// 100 the use animation of an item
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/Animation.h"
#include "world/Map.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

// The player's floor, where effects and missiles play.
int PlayerFloor(GameScreenPort& screen) {
    return screen.GetMap().GetLocalPlayer().GetFloor();
}

} // namespace

// u8 count; count x {u16 x; u16 y; u16 effect item type id; u8 by-player flag}. A list cut short
// ends with the message.
void Protocol::ParseAnimations(NetMessage& message) {
    // A count is a byte, so the list fits on the stack.
    std::array<Animation::EffectOrder, std::numeric_limits<uint8_t>::max()> orders;
    int count = message.GetByte();
    int read = 0;
    for (; read < count && message.GetRemaining() > 0; ++read) {
        Animation::EffectOrder& order = orders[static_cast<size_t>(read)];
        ReadFieldRun<7>(message, [&order](auto& in) {
            order.x = in.GetU16();
            order.y = in.GetU16();
            order.id = in.GetU16();
            order.byPlayer = in.GetByte() != 0;
        });
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetAnimations().AddEffects(std::span(orders.data(), static_cast<size_t>(read)), PlayerFloor(*screen));
}

// u16 effect item type id; u16 start x; u16 start y; u8 count of points after the start; u16 end
// x; u16 end y; count - 1 waypoints {u16 x; u16 y}; u8 by-player flag. A count of 0 is read as a
// path without waypoints.
void Protocol::ParsePathEffect(NetMessage& message) {
    int id = 0;
    int startX = 0;
    int startY = 0;
    int count = 0;
    int endX = 0;
    int endY = 0;
    ReadFieldRun<11>(message, [&](auto& in) {
        id = in.GetU16();
        startX = in.GetU16();
        startY = in.GetU16();
        count = in.GetByte();
        endX = in.GetU16();
        endY = in.GetU16();
    });
    pathWaypoints.clear();
    for (int i = 1; i < count && message.GetRemaining() > 0; ++i) {
        ReadFieldRun<4>(message, [this](auto& in) {
            int x = in.GetU16();
            pathWaypoints.push_back({x, in.GetU16(), 0});
        });
    }
    bool byPlayer = message.GetByte() != 0;
    GameScreenPort* screen = host.GetGameScreen();
    if (!screen)
        return;
    int z = PlayerFloor(*screen);
    for (Position& waypoint : pathWaypoints)
        waypoint.z = z;
    screen->GetAnimations().AddMissile({startX, startY, z}, {endX, endY, z}, id, 0, pathWaypoints, byPlayer);
}

// u16 x; u16 y; u8 z; u32 item type id.
void Protocol::ParseUseAnimation(NetMessage& message) {
    Position position = ReadPosition(message);
    int itemId = static_cast<int>(message.GetU32());
    host.PostToGameScreen(
        [position, itemId](GameScreenPort& screen) { screen.GetAnimations().AddUseAnimation(position, itemId); });
}
