#include "protocol/DungeonRecords.h"

#include "engine/TextFormat.h"
#include "protocol/NetMessage.h"

namespace {

const std::string NextReward = "Next reward: ";

// Widened as the window keeps them: the u32 fields reinterpreted as int32.
int32_t ReadU32(NetMessage& message) {
    return static_cast<int32_t>(message.GetU32());
}

} // namespace

void ReadDungeonRecord(DungeonEntry& out, NetMessage& message) {
    message.ReadString(out.name);
    out.value = message.GetByte();
    for (int32_t& number : out.numbers)
        number = ReadU32(message);
    out.reward.item = message.GetU16();
    out.reward.experience = ReadU32(message);
    out.reward.gold = ReadU32(message);
    for (DungeonTriple& triple : out.triples) {
        triple.a = message.GetU16();
        triple.b = message.GetByte();
        triple.c = message.GetByte();
    }
}

void ReadDungeonState(DungeonState& out, NetMessage& message) {
    out = DungeonState{};
    out.active = message.GetByte();
    if (out.active == 0)
        return;
    out.a = message.GetU16();
    out.b = ReadU32(message);
    out.c = message.GetByte();
    out.present = 1;
}

std::string GetNextRewardText(const DungeonReward& reward, const std::string& itemName) {
    if (reward.item > 0 && !itemName.empty())
        return NextReward + itemName;
    return GetDungeonRewardText(reward);
}

std::string GetDungeonRewardText(const DungeonReward& reward) {
    std::string text;
    if (reward.experience > 0)
        text = NextReward + FormatThousands(reward.experience) + " experience";
    if (reward.gold > 0) {
        text += text.empty() ? NextReward : " and ";
        text += FormatThousands(reward.gold) + " gold";
    }
    return text;
}
