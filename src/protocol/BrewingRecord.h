#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NetMessage;

struct BrewingRecipe {
    std::string text1;
    std::string text2;
    bool flag = false;
    std::vector<int32_t> values;
    std::map<uint16_t, uint32_t> amounts;
    int32_t extra = 0;
};

// What opens the brewing window.
struct PlayerBrewingData {
    std::vector<BrewingRecipe> recipes;
    std::map<uint16_t, uint32_t> amounts;
};

// u8 recipe count; per recipe: string, string, u8 flag, u8 n, n x u16, u8 m, m x {u16 key, u32};
// then u8 k, k x {u16 key, u32}. A key sent twice keeps its last value.
void ReadBrewingRecord(PlayerBrewingData& out, NetMessage& message);
