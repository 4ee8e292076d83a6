#pragma once
#include "world/Outfit.h"

#include <cstdint>
#include <string>
#include <vector>

class NetMessage;

// One entry of the people library.
struct PersonInfo {
    uint16_t a = 0;
    uint16_t b = 0;
    uint8_t c = 0;
    uint8_t d = 0;
    std::string name;
    std::string secondText;
    Outfit outfit;
};

// u16 count; per entry: u16, u16, u8, u8, string name, string second text, outfit.
void ReadPeopleRecord(std::vector<PersonInfo>& out, NetMessage& message);
