// Messages that fill the small client stores.
//  12 equipment
//  66 premium shop
//  73 hotkey
//  76 interface hint
#include "engine/Clock.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PremiumShopStore.h"
#include "world/Thing.h"

#include <array>
#include <memory>
#include <vector>

// 17 x {u16 item id; the item details when the id is not 0; u8 not used}, slots 0 to 16.
// Only the worn items are made: a player wears a few, and a thing for every slot made the
// message one of the dearest a server sends often.
void Protocol::ParseEquipment(NetMessage& message) {
    // Null where the slot is empty.
    std::array<std::shared_ptr<const Thing>, EquipmentStore::Slots> worn;
    for (std::shared_ptr<const Thing>& slot : worn) {
        uint16_t id = message.GetU16();
        if (id != 0) {
            auto item = std::make_shared<Thing>();
            item->SetId(id);
            ParseItemDetails(message, item.get());
            slot = std::move(item);
        }
        message.GetByte();
    }
    host.PostToStores([worn = std::move(worn)](ClientStores& stores) {
        for (int slot = 0; slot < EquipmentStore::Slots; ++slot) {
            if (const std::shared_ptr<const Thing>& item = worn[static_cast<size_t>(slot)])
                stores.equipment.SetSlot(slot, *item);
            else
                stores.equipment.ClearSlot(slot);
        }
    });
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
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PremiumShopOffer offer;
        offer.currency = message.GetByte() != 0;
        offer.offerId = message.GetByte();
        offer.picture = message.GetU32();
        offer.price = message.GetU16();
        offer.name = message.GetString();
        offer.secondText = message.GetString();
        offer.link = message.GetString();
        offers.push_back(std::move(offer));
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
    host.PostToStores([kind, text](ClientStores& stores) {
        stores.interfaceHint.SetHint(kind, text, static_cast<uint32_t>(Clock::Now()));
    });
}
