#pragma once
#include <array>
#include <cstdint>
#include <string>

class NetMessage;

// The three fields of a dungeon entry that make up its next reward.
struct DungeonReward {
    int32_t item = 0;
    int32_t experience = 0;
    int32_t gold = 0;
    bool operator==(const DungeonReward&) const = default;
};

struct DungeonTriple {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    bool operator==(const DungeonTriple&) const = default;
};

// One dungeon as the dungeon window shows it.
struct DungeonEntry {
    std::string name;
    int32_t value = 1;
    std::array<int32_t, 6> numbers{};
    DungeonReward reward;
    std::array<DungeonTriple, 3> triples{};
    bool operator==(const DungeonEntry&) const = default;
};

struct DungeonState {
    int32_t active = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t present = 0;
};

// string name; u8; 6 x u32; u16 reward item; u32 experience; u32 gold; 3 x {u16, u8, u8}.
void ReadDungeonRecord(DungeonEntry& out, NetMessage& message);
// u8 active; when not 0, u16, u32, u8 follow and the record is present.
void ReadDungeonState(DungeonState& out, NetMessage& message);

// "Next reward: " and the reward item's name when there is one, else the experience and gold text.
std::string GetNextRewardText(const DungeonReward& reward, const std::string& itemName);
// "Next reward: 1 500 experience and 20 gold", either part alone, or empty.
std::string GetDungeonRewardText(const DungeonReward& reward);
