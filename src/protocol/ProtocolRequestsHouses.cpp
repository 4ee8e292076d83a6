// Requests of the premium shop, noble coins and houses.
//  37 house settings
//  38 house bid
//  47 abandon house
//  48 house: add person
//  54 house: remove person
//  59 premium shop data
//  60 premium shop purchase
//  75 noble coins for gold
//  93 house lock
#include "platform/Log.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"

namespace {

constexpr int MinNobleCoins = 1;
constexpr int MaxNobleCoins = 10000;
// Each house list is counted in a byte.
constexpr size_t MaxHouseListEntries = 0xFF;

void WriteHouseList(NetMessage& message, const std::vector<HouseListEntry>& entries) {
    message.AddByte(static_cast<int>(entries.size()));
    for (const HouseListEntry& entry : entries) {
        message.AddString(entry.name);
        message.AddByte(entry.value);
    }
}

} // namespace

// No fields.
void Protocol::SendPremiumShopRequest() {
    SendBytes(ClientOpcode::PremiumShopRequest);
}

// u32 offer id.
void Protocol::SendPremiumShopBuy(uint32_t offer) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::PremiumShopBuy);
    message.AddU32(static_cast<int>(offer));
    QueueRequest(message);
}

// u16 count, only for 1 to 10,000 coins.
void Protocol::SendLibraryOpcode75(int count) {
    if (count < MinNobleCoins || count > MaxNobleCoins)
        return;
    NetMessage message;
    message.AddOpcode(ClientOpcode::LibraryOpcode75);
    message.AddU16(count);
    QueueRequest(message);
}

// Position of the house; u8 n, n x {string name; u8 sub-owner}; u8 m, m x {string name; u8 bits}.
void Protocol::SendHouseSettings(const HouseSettings& settings) {
    if (settings.invited.size() > MaxHouseListEntries || settings.permissions.size() > MaxHouseListEntries) {
        LogFailure("Request not sent", "a house list holds more names than its count");
        return;
    }
    NetMessage message;
    message.AddOpcode(ClientOpcode::HouseSettings);
    WritePosition(message, settings.house);
    WriteHouseList(message, settings.invited);
    WriteHouseList(message, settings.permissions);
    QueueRequest(message);
}

// u32 house id; u32 bid.
void Protocol::SendHouseBid(uint32_t house, uint32_t bid) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::HouseBid);
    message.AddU32(static_cast<int>(house));
    message.AddU32(static_cast<int>(bid));
    QueueRequest(message);
}

// No fields.
void Protocol::SendHouseAbandon() {
    SendBytes(ClientOpcode::HouseAbandon);
}

// String name; u32 value.
void Protocol::SendHouseAddPerson(const std::string& name, uint32_t value) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::HouseAddPerson);
    message.AddString(name);
    message.AddU32(static_cast<int>(value));
    QueueRequest(message);
}

// u32 id of the list entry.
void Protocol::SendHouseRemovePerson(uint32_t id) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::HouseRemovePerson);
    message.AddU32(static_cast<int>(id));
    QueueRequest(message);
}

// u8 the new lock state.
void Protocol::SendHouseLock(int state) {
    SendBytes(ClientOpcode::HouseLock, {state});
}
