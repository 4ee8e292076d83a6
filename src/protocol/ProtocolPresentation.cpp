// Short-lived presentation on the game screen, each message posted to it whole.
//  77 screen effect over the map view
//  83 the NPC sell window: 0 opens it, 1 its item list; any other sub-command carries nothing
//  72 a sprite placed on a map square or taken off it
#include "protocol/EconomyWindowPort.h"
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/HeldBytes.h"
#include "protocol/PresentationRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/Map.h"

#include <memory>

namespace {

namespace ShopTradeCommand {
constexpr int Open = 0;
constexpr int Items = 1;
} // namespace ShopTradeCommand

// The sell window's item list. An item of three bytes is a record of some 140, so work that waits
// states what the list holds.
struct ShopTradeItemsWork {
    // Shared, so that the work stays copyable while it owns the items.
    std::shared_ptr<std::vector<ShopTradeItem>> items;
    bool refresh = false;

    void operator()(GameScreenPort& screen) const {
        screen.GetEconomyWindows().UpdateShopTradeItems(std::move(*items), refresh);
    }
    size_t HeldBytes() const {
        auto itemBytes = [](const ShopTradeItem& item) {
            const ItemDetails& details = item.details;
            size_t texts = TextBytes(details.owner) + TextBytes(details.label) + TextBytes(details.third);
            return texts + (details.attributes ? sizeof *details.attributes + BlockOverheadBytes : 0);
        };
        return sizeof *items + BlockOverheadBytes + ListBytes(*items, itemBytes);
    }
};

} // namespace

// u8 type; u32 duration; u32 delay; u8 n; n strings.
void Protocol::ParseScreenEffect(NetMessage& message) {
    ScreenEffectRequest request;
    request.type = message.GetByte();
    request.duration = message.GetU32();
    request.delay = message.GetU32();
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
        request.parameters.push_back(message.GetString());
    // The work runs once, so it hands its texts on.
    host.PostToGameScreen([request = std::move(request)](GameScreenPort& screen) mutable {
        screen.StartScreenEffect(std::move(request));
    });
}

// u8 sub-command. 0: u16 item type id; u32 value; u8 modifier; u8 modifier. 1: u16 n; n x {u16
// item type id; item details}; u8 refresh.
void Protocol::ParseShopTrade(NetMessage& message) {
    switch (message.GetByte()) {
    case ShopTradeCommand::Open: {
        int itemId = 0;
        uint32_t value = 0;
        int first = 0;
        int second = 0;
        ReadFieldRun<8>(message, [&](auto& in) {
            itemId = in.GetU16();
            value = in.GetU32();
            first = in.GetByte();
            second = in.GetByte();
        });
        host.PostToGameScreen([=](GameScreenPort& screen) {
            screen.GetEconomyWindows().OpenShopTrade(itemId, value, first, second);
        });
        break;
    }
    case ShopTradeCommand::Items: {
        ShopTradeItemsWork work{std::make_shared<std::vector<ShopTradeItem>>()};
        int count = message.GetU16();
        for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
            ShopTradeItem item;
            item.itemId = message.GetU16();
            item.details = ReadItemDetails(message);
            work.items->push_back(std::move(item));
        }
        work.refresh = message.GetByte() != 0;
        host.PostToGameScreen(std::move(work));
        break;
    }
    default:
        break;
    }
}

// u8 remove; u16 x; u16 y; u8 z; u16 sprite; and unless removed: u64 duration in milliseconds
// (its low 32 bits count, signed; below 1 never expires); string text.
void Protocol::ParseTileSprite(NetMessage& message) {
    bool remove = message.GetByte() != 0;
    int x = message.GetU16();
    int y = message.GetU16();
    int z = message.GetByte();
    int sprite = message.GetU16();
    if (remove) {
        host.PostToGameScreen([=](GameScreenPort& screen) { screen.GetMap().RemoveTileSprite(x, y, z, sprite); });
        return;
    }
    auto duration = static_cast<int32_t>(static_cast<uint32_t>(message.GetU64()));
    std::string text = message.GetString();
    host.PostToGameScreen([x, y, z, sprite, duration, text = std::move(text)](GameScreenPort& screen) {
        screen.GetMap().AddTileSprite(x, y, z, sprite, duration, text);
    });
}
