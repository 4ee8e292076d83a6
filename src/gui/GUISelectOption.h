#pragma once
#include <cstdint>
#include <string>

class GUITooltip;
struct Texture;

// One row of a select list. The list keeps its own copy; `rowTooltip` belongs to the list
// once the row is added.
struct GUISelectOption {
    GUISelectOption() = default;
    GUISelectOption(std::string text, std::string rightText, int icon, std::string detail,
                    std::string detailRight, Texture* texture, GUITooltip* rowTooltip);

    std::string text;
    std::string rightText;
    std::string detail;
    std::string detailRight;
    int icon = 0;
    int index = 0;
    Texture* texture = nullptr;
    bool header = false;
    int tag = 0;
    GUITooltip* rowTooltip = nullptr;
    uint32_t color = 0;
    bool hasColor = false;
    int alpha = 255;
    int tag2 = 0;
};
