#pragma once
#include <cstdint>
#include <optional>
#include <string>

class GUIControl;
class GUITooltip;
struct Texture;

// One cell of a grid, kept by value in the grid.
struct GUIGridItem {
    GUIGridItem(std::string title, std::string subtitle, int icon, Texture* iconTexture, GUITooltip* tooltip);

    std::string title;
    // Small grey text in the top-right corner.
    std::string subtitle;
    int subtitleIcon = 0;
    // 0 or less: none.
    int icon = 0;
    // Position in the grid's item list, set by the grid.
    int index = 0;
    // Drawn instead of the icon sprite when set.
    Texture* iconTexture = nullptr;
    // Added to the grid by the owner; the grid moves it to the cell every frame and deletes it.
    GUIControl* control = nullptr;
    // Shown while the mouse is over the cell; the grid deletes it.
    GUITooltip* tooltip = nullptr;
    int ownerValue1 = 0;
    int ownerValue2 = 0;
    bool disabled = false;
    std::optional<uint32_t> textColor;
    std::optional<uint32_t> frameColor;
    std::optional<uint32_t> hoverFrameColor;
    std::optional<uint32_t> selectedFrameColor;
    // Alpha of both texts, 0 to 255.
    int alpha = 255;
};
