#pragma once
#include <vector>

class ItemType;

// The registry of item types by id (0 to 19,999), created on first use and kept until the
// program ends. The records arrive with the server's item list; until then every slot is empty.
class ItemTypes {
public:
    static constexpr int Count = 20000;

    static ItemTypes* GetInstance();

private:
    ItemTypes() = default;

    std::vector<ItemType*> types = std::vector<ItemType*>(Count);
};
