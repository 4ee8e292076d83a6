// Messages that fill the small client stores.
//  12 equipment
//  66 premium shop
//  73 hotkey
//  76 interface hint
#include "engine/Clock.h"
#include "protocol/FieldBlock.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "protocol/WornItems.h"
#include "stores/ClientStores.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PremiumShopStore.h"
#include "world/Thing.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// 17 x {u16 item id; the item details when the id is not 0; u8 not used}, slots 0 to 16.
// Read into the things the protocol keeps: a player wears a few items, and a thing made for each
// with every message made it one of the dearest a server sends often.
void Protocol::ParseEquipment(NetMessage& message) {
    for (Thing& item : wornItems.items) {
        uint16_t id = message.GetU16();
        item.SetId(id);
        if (id != 0) {
            // The one field the details leave as they find it when absent: -1 tells the store
            // that no tag came, so the slot keeps its own.
            item.tag = -1;
            ParseItemDetails(message, &item);
        }
        message.GetByte();
    }
    host.PostToStores(wornItems);
}

void WornItems::operator()(ClientStores& stores) const {
    EquipmentStore& equipment = stores.equipment;
    for (int slot = 0; slot < EquipmentStore::Slots; ++slot) {
        const Thing& item = items[static_cast<size_t>(slot)];
        // Most slots are empty in the message and in the store alike: nothing to clear.
        if (item.GetId() != 0)
            equipment.SetSlot(slot, item);
        else if (equipment.GetSlot(slot)->GetId() != 0)
            equipment.ClearSlot(slot);
    }
}

// u32 premium cards; u32 noble coins; u32 noble coin price; u64 gold; u8 n; n x {u8 currency;
// u8 offer id; u32 picture; u16 price; string name; string second text; string link}.
void Protocol::ParsePremiumShopData(NetMessage& message) {
    uint32_t cards = message.GetU32();
    uint32_t coins = message.GetU32();
    uint32_t price = message.GetU32();
    uint64_t gold = message.GetU64();
    int count = message.GetByte();
    std::vector<PremiumShopOffer> offers;
    offers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PremiumShopOffer& offer = offers.emplace_back();
        ReadFieldRun<8>(message, [&offer](auto& in) {
            offer.currency = in.GetByte() != 0;
            offer.offerId = in.GetByte();
            offer.picture = in.GetU32();
            offer.price = in.GetU16();
        });
        message.ReadString(offer.name);
        message.ReadString(offer.secondText);
        message.ReadString(offer.link);
    }
    host.PostToStores([=, offers = std::move(offers)](ClientStores& stores) mutable {
        stores.premiumShop.Set(std::move(offers), cards, coins, gold, price);
    });
}

// u8 bar index 0..9; u8 slot 0..47; u16 id; u8 overwrite.
void Protocol::ParseHotkey(NetMessage& message) {
    int bar = message.GetByte();
    int slot = message.GetByte();
    int32_t id = message.GetU16();
    bool overwrite = message.GetByte() != 0;
    host.PostToStores([=](ClientStores& stores) { stores.hotkeys.SetFromServer(bar, slot, id, overwrite); });
}

// u8 kind; string text.
void Protocol::ParseInterfaceHint(NetMessage& message) {
    uint8_t kind = message.GetByte();
    std::string text = message.GetString();
    host.PostToStores([kind, text = std::move(text)](ClientStores& stores) {
        stores.interfaceHint.SetHint(kind, text, static_cast<uint32_t>(Clock::Now()));
    });
}
