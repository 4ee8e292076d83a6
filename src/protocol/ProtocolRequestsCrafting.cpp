// Requests of crafting, pets, dungeons and analyzers.
//  57 brewing: brew, collect
//  82 pets: command 1 to 5, summon from the pet library (0)
//  83 item upgrade: enchant (0), keep (1), upgrade (2)
//  89 dungeon entry
//  91 analyzer sessions: hunt start (0), hunt reset (1), party start (2), party reset (3)
#include "platform/Log.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"

namespace {

constexpr int BrewCommand = 0;
constexpr int CollectCommand = 1;
constexpr int PetSummonCommand = 0;
constexpr int EnchantCommand = 0;
constexpr int KeepCommand = 1;
constexpr int UpgradeCommand = 2;
// The locks of an enchantment are counted in a byte.
constexpr size_t MaxUpgradeLocks = 0xFF;

// What the analyzer request asks the server to do.
enum AnalyzerCommand {
    StartHuntSession = 0,
    ResetHuntSession = 1,
    StartPartySession = 2,
    ResetPartySession = 3,
};

} // namespace

// u8 0; u8 size; u8 recipe; u16 amount.
void Protocol::SendBrewPotion(int size, int recipe, int amount) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Brewing);
    message.AddByte(BrewCommand);
    message.AddByte(size);
    message.AddByte(recipe);
    message.AddU16(amount);
    QueueRequest(message);
}

// u8 1.
void Protocol::SendBrewingCollect() {
    SendBytes(ClientOpcode::Brewing, {CollectCommand});
}

// u8 0; u16 item type id; position of the item; u8 n; n x u8 lock index.
void Protocol::SendItemUpgrade(int item, const Position& place, const std::vector<int>& locks) {
    if (locks.size() > MaxUpgradeLocks) {
        LogFailure("Request not sent", "more enchantment locks than their count holds");
        return;
    }
    NetMessage message;
    message.AddOpcode(ClientOpcode::ItemUpgrade);
    message.AddByte(EnchantCommand);
    message.AddU16(item);
    WritePosition(message, place);
    message.AddByte(static_cast<int>(locks.size()));
    for (int lock : locks)
        message.AddByte(lock);
    QueueRequest(message);
}

// u8 1.
void Protocol::SendItemUpgradeSub1() {
    SendBytes(ClientOpcode::ItemUpgrade, {KeepCommand});
}

// u8 2.
void Protocol::SendItemUpgradeSub2() {
    SendBytes(ClientOpcode::ItemUpgrade, {UpgradeCommand});
}

// u8 command.
void Protocol::SendPetCommand(int command) {
    SendBytes(ClientOpcode::Pet, {command});
}

// u8 0; string pet name.
void Protocol::SendPetShopSelect(const std::string& name) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::Pet);
    message.AddByte(PetSummonCommand);
    message.AddString(name);
    QueueRequest(message);
}

// u8 choice.
void Protocol::SendDungeonSelect(int choice) {
    SendBytes(ClientOpcode::DungeonSelect, {choice});
}

// u8 0.
void Protocol::SendHuntAnalyzerStart() {
    SendBytes(ClientOpcode::AnalyzerAction, {StartHuntSession});
}

// u8 1.
void Protocol::SendHuntAnalyzerReset() {
    SendBytes(ClientOpcode::AnalyzerAction, {ResetHuntSession});
}

// u8 2.
void Protocol::SendPartyAnalyzerStart() {
    SendBytes(ClientOpcode::AnalyzerAction, {StartPartySession});
}

// u8 3.
void Protocol::SendPartyAnalyzerReset() {
    SendBytes(ClientOpcode::AnalyzerAction, {ResetPartySession});
}
