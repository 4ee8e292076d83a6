// Requests of trade with non-player characters and players.
//  20 buy or sell one item; sell selected items (runs of positions, then a closing message)
//  31 player trade action
//  33 shop list choice
//  53 shop list row
#include "platform/Log.h"
#include "protocol/Protocol.h"

#include <algorithm>

namespace {

enum NpcTradeCommand {
    TradeItem = 0,
    SellRun = 1,
    SellDone = 2,
};

// Positions in one sell message; the closing message counts them all in a u16.
constexpr size_t SellRunLength = 512;
constexpr size_t MaxSoldPositions = 0xFFFF;

NetMessage SellMessage(NpcTradeCommand command, int item, uint32_t price, int count) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::NpcTrade);
    message.AddByte(command);
    message.AddU16(item);
    message.AddU32(static_cast<int>(price));
    message.AddU16(count);
    return message;
}

} // namespace

// u8 0; u16 item type id; u32 amount; u8 flag.
void Protocol::SendNpcTrade(int item, uint32_t amount, int flag) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::NpcTrade);
    message.AddByte(TradeItem);
    message.AddU16(item);
    message.AddU32(static_cast<int>(amount));
    message.AddByte(flag);
    QueueRequest(message);
}

// Per run of at most 512 positions: u8 1; u16 item; u32 price; u16 count; u16 n; n x u32
// position. Then u8 2; u16 item; u32 price; u16 count; u16 the number of positions.
void Protocol::SendShopTradeSell(int item, uint32_t price, int count, const std::vector<uint32_t>& ids) {
    if (ids.size() > MaxSoldPositions) {
        LogFailure("Request not sent", "more positions to sell than one sale counts");
        return;
    }
    for (size_t start = 0; start < ids.size(); start += SellRunLength) {
        size_t end = std::min(ids.size(), start + SellRunLength);
        NetMessage message = SellMessage(SellRun, item, price, count);
        message.AddU16(static_cast<int>(end - start));
        for (size_t i = start; i < end; ++i)
            message.AddU32(static_cast<int>(ids[i]));
        QueueRequest(message);
    }
    NetMessage message = SellMessage(SellDone, item, price, count);
    message.AddU16(static_cast<int>(ids.size()));
    QueueRequest(message);
}

// u32 offer value; u8 flag.
void Protocol::SendShopSelect(uint32_t offer, int flag) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::ShopSelect);
    message.AddU32(static_cast<int>(offer));
    message.AddByte(flag);
    QueueRequest(message);
}

// u32 value of the row.
void Protocol::SendShopListOpcode53(uint32_t value) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::ShopListOpcode53);
    message.AddU32(static_cast<int>(value));
    QueueRequest(message);
}

// u8 action; u16 offer position, only when it is not negative.
void Protocol::SendTradeAction(int action, int position) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::TradeAction);
    message.AddByte(action);
    if (position >= 0)
        message.AddU16(position);
    QueueRequest(message);
}
