/*
 * Reads the dungeon window's entries and state from messages, and words an entry's next reward.
 * The reward's item comes first, and experience and gold are named only when no item name can be
 * shown.
 */
#include "protocol/DungeonRecords.h"

#include "engine/TextFormat.h"
#include "protocol/FieldBlock.h"
#include "protocol/NetMessage.h"

namespace {

const std::string NextReward = "Next reward: ";

// The fields after the name: u8; 6 x u32; u16; u32; u32; 3 x {u16, u8, u8}.
constexpr int DungeonFieldBytes = 1 + 6 * 4 + 2 + 4 + 4 + 3 * 4;

// Widened as the window keeps them: the u32 fields reinterpreted as int32.
template <typename Reader> int32_t ReadU32(Reader& in) {
    return static_cast<int32_t>(in.GetU32());
}

} // namespace

void ReadDungeonRecord(DungeonEntry& out, NetMessage& message) {
    message.ReadString(out.name);
    // The run is 47 bytes (1 + 24 + 2 + 4 + 4 + 12). The lambda has to read just these, in wire
    // order, because it runs on the message itself when fewer are left.
    ReadFieldRun<DungeonFieldBytes>(message, [&out](auto& in) {
        out.value = in.GetByte();
        for (int32_t& number : out.numbers)
            number = ReadU32(in);
        out.reward.item = in.GetU16();
        out.reward.experience = ReadU32(in);
        out.reward.gold = ReadU32(in);
        for (DungeonTriple& triple : out.triples) {
            triple.a = in.GetU16();
            triple.b = in.GetByte();
            triple.c = in.GetByte();
        }
    });
}

void ReadDungeonState(DungeonState& out, NetMessage& message) {
    // Reset first, so an inactive state keeps nothing of the one before.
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
    // An amount of 2^31 or more on the wire has become negative and is left out like 0.
    if (reward.experience > 0)
        text = NextReward + FormatThousands(reward.experience) + " experience";
    if (reward.gold > 0) {
        text += text.empty() ? NextReward : " and ";
        text += FormatThousands(reward.gold) + " gold";
    }
    return text;
}
