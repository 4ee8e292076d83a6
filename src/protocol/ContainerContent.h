#pragma once
#include "protocol/ItemDetails.h"

#include <cstdint>
#include <string>
#include <vector>

// A container window's content as the container message gives it.
struct ContainerContent {
    // The items kept, as many as a container window has slots; those after are read and
    // dropped.
    static constexpr int MaxItems = 100;

    struct Item {
        // 0 leaves the slot empty.
        uint16_t id = 0;
        ItemDetails details;
    };

    int index = 0;
    uint32_t icon = 0;
    std::string title;
    std::string label;
    bool extraButton = false;
    bool lootButton = false;
    int slotCount = 0;
    // Slot by slot from slot 0; at most MaxItems.
    std::vector<Item> items;
};
