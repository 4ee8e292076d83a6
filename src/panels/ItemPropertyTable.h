#pragma once
#include <array>
#include <string>

// A tooltip row label and the icon sprite it shows.
struct ItemPropertyName {
    const char* name;
    int sprite;
};

// The labels of item and creature tooltip rows with their icons, in lookup order.
extern const std::array<ItemPropertyName, 44> ItemPropertyTable;

// The icon of a row label (truncated to 16 bits): the first entry whose name is the label, or
// "Set " followed by the name; 0 when none matches.
int ItemPropertySprite(const std::string& label);
