#pragma once
#include "world/EquipmentInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Thing;

// An item details record as read from a message, before it is put on a thing.
struct ItemDetails {
    uint32_t flags = 0;
    int count = 1;
    std::string owner;
    std::string label;
    std::string third;
    // Only with attributes.
    uint8_t tier = 0;
    std::unique_ptr<EquipmentInfo> attributes;
    std::optional<uint8_t> tag;

    // Puts the record on the thing: tier and attributes (both cleared when none came), the tag
    // when one came, the count, the texts and the flags. The attributes move to the thing.
    void ApplyTo(Thing& thing);
};
