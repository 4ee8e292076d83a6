// Messages about single squares:
//  29 marker item
//  44 tile content
//  59 thing removed
//  63 progress bar over a square
#include "engine/KWindow.h"
#include "protocol/FieldBlock.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"
#include "world/Map.h"
#include "world/Thing.h"
#include "world/Tile.h"
#include "world/TileRefill.h"

namespace {

constexpr uint16_t EndOfItems = 0xFFFF;

} // namespace

// u16 x; u16 y; u8 z; u32 item type id.
void Protocol::ParseMapMarkerItem(NetMessage& message) {
    Position position = ReadPosition(message);
    uint32_t itemId = message.GetU32();
    if (Map* map = GetMap())
        map->markerItem = {position.x, position.y, position.z, itemId};
}

// u16 x; u16 y; u8 z; u8 tile flags; then items {u16 id, item details} up to the id 0xFFFF or
// the end of the message. The items replace the tile's; its creatures stay.
void Protocol::ParseTileContent(NetMessage& message) {
    Position position;
    uint32_t flags = 0;
    ReadFieldRun<6>(message, [&](auto& in) {
        position = ReadPositionFrom(in);
        flags = in.GetByte();
    });
    Map* map = GetMap();
    Tile* tile = map ? map->GetOrCreateTile(position) : nullptr;
    if (!tile) {
        // Off the window or with no game screen: the items are read and dropped.
        while (message.GetRemaining() > 0 && message.GetU16() != EndOfItems)
            ParseItemDetails(message, nullptr);
        if (map)
            map->RefreshLightSources();
        return;
    }
    tile->SetFlags(flags);
    // The tooltip must not go on describing a thing of the square's old content.
    map->HideTooltipForTile(*tile);
    // The items of one message are made at one time.
    TileRefill refill(*map, *tile, static_cast<uint32_t>(KWindow::GetTicks()));
    // Every pass reads at least the details' first byte, so the loop ends with the message.
    while (message.GetRemaining() > 0) {
        uint16_t id = message.GetU16();
        if (id == EndOfItems)
            break;
        ParseItemDetails(message, &refill.Add(id));
    }
    refill.End();
    map->RefreshLightSources();
}

// u16 x; u16 y; u8 z; u16 item type id. The tile remembers the item so that it fades out.
void Protocol::ParseRemoveThing(NetMessage& message) {
    Position position;
    uint16_t itemId = 0;
    ReadFieldRun<7>(message, [&](auto& in) {
        position = ReadPositionFrom(in);
        itemId = in.GetU16();
    });
    Map* map = GetMap();
    Tile* tile = map ? map->GetTile(position) : nullptr;
    if (std::unique_ptr<Thing> removed = tile ? tile->TakeThingById(itemId) : nullptr) {
        map->KeepSpareItem(std::move(removed));
        tile->fadeItem = itemId;
        tile->fadeStart = static_cast<uint32_t>(KWindow::GetTicks());
    }
}

// u8 present; when not 0: u16 shown; u8 fill; u16 x; u16 y; u8 z. Present 0 hides the bar.
void Protocol::ParseTileProgress(NetMessage& message) {
    TileProgress progress{0, 0, 0, 0, 0};
    if (message.GetByte() != 0) {
        progress.shown = message.GetU16();
        progress.fill = message.GetByte();
        Position position = ReadPosition(message);
        progress.x = position.x;
        progress.y = position.y;
        progress.z = position.z;
    }
    if (Map* map = GetMap())
        map->tileProgress = progress;
}
