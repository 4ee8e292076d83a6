// Server opcodes 5 and 9, the map area: an 8-byte header (width, height, x, y, the player's
// floor, the pass-through flag), then the squares of every floor sent, column by column, each a
// sequence of u16 words: skip markers, creature records, the tile's flag byte and items. An area
// of the full view size replaces the whole map around the player.
#include "engine/KWindow.h"
#include "protocol/FieldBlock.h"
#include "protocol/Protocol.h"

#include "world/Creature.h"
#include "world/Map.h"
#include "world/Thing.h"
#include "world/Tile.h"
#include "world/TileRefill.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int FullWidth = 30;
constexpr int FullHeight = 18;
// The own creature stands this far into a full area.
constexpr int OwnColumn = 14;
constexpr int OwnRow = 8;
constexpr uint16_t CreatureWord = 10;
constexpr uint16_t FlagsWord = 2;
// A word from here on ends the square; its low byte counts the squares after it left as they are.
constexpr uint16_t SkipMarker = 0xFF00;
constexpr int SkipCountMask = 0xFF;
constexpr int CoordinateMask = 0xFFFF;
// Above ground the area holds every floor from ground level up; below, two floors around the
// player's.
constexpr int FloorsAround = 2;
constexpr int DeepestFloor = Map::FloorCount - 1;

// The floors an area sends, in order: from the ground floor up, or those around a floor below
// ground (none for a floor past the deepest).
struct FloorRange {
    int first;
    int last;
    int step;
    bool Holds(int floor) const { return step > 0 ? floor <= last : floor >= last; }
};

FloorRange FloorsSent(int z) {
    if (z <= Map::GroundFloor)
        return {Map::GroundFloor, 0, -1};
    return {z - FloorsAround, std::min(z + FloorsAround, DeepestFloor), 1};
}

} // namespace

void Protocol::ParseMapArea(NetMessage& message, bool mode) {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    bool passThrough = false;
    ReadFieldRun<8>(message, [&](auto& in) {
        width = in.GetByte();
        height = in.GetByte();
        x = in.GetU16();
        y = in.GetU16();
        z = in.GetByte();
        passThrough = in.GetByte() != 0;
    });
    Map* map = GetMap();
    Creature* own = map ? map->GetLocalPlayer().FindCreature() : nullptr;
    if (map)
        map->GetLocalPlayer().passThrough = passThrough;
    if (mode && own)
        own->StopWalk();
    // A step under way when the whole map is replaced is taken back and started again afterwards.
    int resumeDirection = 0;
    if (map && width == FullWidth && height == FullHeight) {
        map->ClearTiles();
        LocalPlayer& player = map->GetLocalPlayer();
        player.x = x + OwnColumn - LocalPlayer::OriginColumn;
        player.y = y + OwnRow - LocalPlayer::OriginRow;
        player.z = z;
        if (own) {
            if (!own->IsIdle()) {
                resumeDirection = own->GetDirection();
                own->UndoStep();
            } else if (own->GetWalkProgress() < 1.0f || own->GetStepProxy()) {
                own->FinishStep();
            }
            own->SetPosition({x + OwnColumn, y + OwnRow, z});
            map->RemoveFarCreatures();
        }
    }
    int skip = 0;
    bool more = true;
    FloorRange floors = FloorsSent(z);
    for (int floor = floors.first; more && floors.Holds(floor); floor += floors.step) {
        for (int column = 0; column < width && more; ++column) {
            for (int row = 0; row < height && more; ++row) {
                if (skip > 0) {
                    --skip;
                    continue;
                }
                Position square{(x + column) & CoordinateMask, (y + row) & CoordinateMask, floor};
                more = ParseSquare(message, map, square, skip);
            }
        }
    }
    if (!map)
        return;
    map->RefreshLightSources();
    own = map->GetLocalPlayer().FindCreature();
    if (resumeDirection >= 1 && own) {
        own->SetDirection(resumeDirection);
        own->StartWalk();
    }
}

bool Protocol::ParseSquare(NetMessage& message, Map* map, Position square, int& skip) {
    Tile* tile = nullptr;
    // The square's items, once its first thing comes; none off the window or without a map.
    std::optional<TileRefill> refill;
    bool started = false;
    while (true) {
        int at = message.GetPosition();
        uint16_t word = message.GetU16();
        // A word cut short by the end of the message is no content, only the end of the area; a
        // word that ends with the message is taken like any other.
        bool last = at + 2 > message.GetEnd();
        if (last || word >= SkipMarker) {
            skip = word & SkipCountMask;
            if (refill)
                refill->End();
            return !last;
        }
        if (!started) {
            started = true;
            tile = map ? map->GetOrCreateTile(square) : nullptr;
            if (tile) {
                // The tooltip must not go on describing a thing of the square's old content.
                map->HideTooltipForTile(*tile);
                // The items of one square are made at one time.
                refill.emplace(*map, *tile, static_cast<uint32_t>(KWindow::GetTicks()));
            }
        }
        if (word == CreatureWord) {
            ParseCreature(message, map, tile, square);
        } else if (word == FlagsWord) {
            uint32_t flags = message.GetByte();
            if (tile)
                tile->SetFlags(flags);
        } else {
            ParseItemDetails(message, refill ? &refill->Add(word) : nullptr);
        }
    }
}
