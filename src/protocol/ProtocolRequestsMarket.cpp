// Requests of the item market.
//  42 refresh
//  43 accept an offer: sell into a buy offer, buy from a sell offer
//  44 create an offer: buy, sell
//  45 search
//  46 own offer
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"
#include "world/Thing.h"

namespace {

// The sub-command of accepting (43) and creating (44) offers.
enum MarketSide {
    SellSide = 0,
    BuySide = 1,
};
constexpr int CreateBuyOffer = 0;
constexpr int CreateSellOffer = 1;

NetMessage MarketRequest(ClientOpcode opcode, int command) {
    NetMessage message;
    message.AddOpcode(opcode);
    message.AddByte(command);
    return message;
}

} // namespace

// No fields.
void Protocol::SendMarketOpcode42() {
    SendBytes(ClientOpcode::MarketOpcode42);
}

// u8 0; u32 offer id; u16 item type id; u32 amount; u8 flag; position of the item sold.
void Protocol::SendMarketSellOffer(uint32_t offer, int item, uint32_t amount, int flag, const Position& position) {
    NetMessage message = MarketRequest(ClientOpcode::MarketAcceptOffer, SellSide);
    message.AddU32(static_cast<int>(offer));
    message.AddU16(item);
    message.AddU32(static_cast<int>(amount));
    message.AddByte(flag);
    WritePosition(message, position);
    QueueRequest(message);
}

// u8 1; u32 offer id; u16 item type id; u32 amount.
void Protocol::SendMarketBuyOffer(uint32_t offer, int item, uint32_t amount) {
    NetMessage message = MarketRequest(ClientOpcode::MarketAcceptOffer, BuySide);
    message.AddU32(static_cast<int>(offer));
    message.AddU16(item);
    message.AddU32(static_cast<int>(amount));
    QueueRequest(message);
}

// u8 0; u16 item type id; float price of one; u32 amount; u8 tier.
void Protocol::SendMarketTradeSub0(int item, float price, uint32_t amount, int tier) {
    NetMessage message = MarketRequest(ClientOpcode::MarketCreateOffer, CreateBuyOffer);
    message.AddU16(item);
    message.AddFloat(price);
    message.AddU32(static_cast<int>(amount));
    message.AddByte(tier);
    QueueRequest(message);
}

// u8 1; u16 item type id of the thing; float price of one; u32 amount; position of the thing.
void Protocol::SendMarketTradeSub1(const Thing& thing, float price, uint32_t amount) {
    NetMessage message = MarketRequest(ClientOpcode::MarketCreateOffer, CreateSellOffer);
    message.AddU16(static_cast<int>(thing.GetId()));
    message.AddFloat(price);
    message.AddU32(static_cast<int>(amount));
    WritePosition(message, thing.GetPosition());
    QueueRequest(message);
}

// u32 value; string text of the search field.
void Protocol::SendMarketOpcode45(uint32_t value, const std::string& text) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::MarketOpcode45);
    message.AddU32(static_cast<int>(value));
    message.AddString(text);
    QueueRequest(message);
}

// u32 offer id.
void Protocol::SendMarketOpcode46(uint32_t offer) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::MarketOpcode46);
    message.AddU32(static_cast<int>(offer));
    QueueRequest(message);
}
