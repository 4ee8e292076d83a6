// Messages of the trade and shop windows.
//  23 trade amount
//  32, 33, 34 player trade open, update and close
//  36, 37 shop list and shop close
//  84 shop trade close
#include "protocol/EconomyWindowPort.h"
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "protocol/WindowMessagePort.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <utility>

namespace {

constexpr uint16_t EndOfOffer = 0xFFFF;

// Records {u16 id; item details; u8 slot value} up to the id 0xFFFF or the end of the message,
// refilling the list in place; those beyond the kept ones are read into dropped.
void ReadTradeOffer(NetMessage& message, std::vector<PlayerTradeItem>& list, PlayerTradeItem& dropped) {
    KeptRecords items(list);
    while (message.GetRemaining() > 0) {
        uint16_t id = message.GetU16();
        if (id == EndOfOffer)
            break;
        PlayerTradeItem& item = static_cast<int>(items.Size()) < PlayerTradeState::MaxItems ? items.Next() : dropped;
        item.id = id;
        Protocol::ReadItemDetails(message, item.details);
        item.slotValue = message.GetByte();
    }
    items.Finish();
}

} // namespace

// u16 item id; u32 price of one; u64 gold or items owned; u8 buying.
void Protocol::ParseTradeAmount(NetMessage& message) {
    TradeAmountOffer offer;
    offer.itemId = message.GetU16();
    offer.price = message.GetU32();
    offer.owned = message.GetU64();
    offer.buying = message.GetByte() != 0;
    const ItemType* type = ItemTypes::GetInstance().Get(offer.itemId);
    offer.flagged = type && type->HasFlag(ItemFlag::TradedByAmount);
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenTradeAmount(offer);
}

// string partner name.
void Protocol::ParsePlayerTradeOpen(NetMessage& message) {
    message.ReadString(tradePartner);
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenPlayerTrade(tradeWindow, tradePartner);
}

// u8, u8, u8 accept flags; the own offer, then the partner's.
void Protocol::ParsePlayerTradeUpdate(NetMessage& message) {
    PlayerTradeState& state = tradeState;
    for (bool& accepted : state.accepted)
        accepted = message.GetByte() != 0;
    PlayerTradeItem dropped;
    ReadTradeOffer(message, state.own, dropped);
    ReadTradeOffer(message, state.partner, dropped);
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().UpdatePlayerTrade(tradeWindow, state);
}

// No fields.
void Protocol::ParsePlayerTradeClose(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().ClosePlayerTrade(tradeWindow);
}

// u16 n; n x {u16 item id; u32 value; u32 price; u8 list; u32 in bag}.
void Protocol::ParseShopList(NetMessage& message) {
    int count = message.GetU16();
    KeptRecords offers(shopOffers);
    ShopOffer dropped;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        ShopOffer& offer = static_cast<int>(offers.Size()) < MaxShopOffers ? offers.Next() : dropped;
        offer.itemId = message.GetU16();
        offer.value = message.GetU32();
        offer.price = message.GetU32();
        offer.secondList = message.GetByte() != 0;
        offer.inBag = message.GetU32();
    }
    offers.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenShopList(shopOffers);
}

// No fields.
void Protocol::ParseShopClose(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().CloseShop();
}

// No fields.
void Protocol::ParseShopTradeClose(NetMessage&) {
    host.PostToGameScreen([](GameScreenPort& screen) { screen.GetEconomyWindows().CloseShopTrade(); });
}
