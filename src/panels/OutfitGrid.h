#pragma once
#include "gui/GUIControl.h"

#include <cstdint>
#include <functional>
#include <vector>

class GUIScrollbar;

// One look the grid offers, with the cell rectangle the last draw gave it.
struct OutfitGridEntry {
    uint32_t lookId = 0;
    uint16_t value = 0;
    uint8_t addonCount = 0;
    // Not 0 while the look is locked.
    int32_t lockCode = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A scrolling grid of look pictures (outfits, or hair styles and beards in smaller cells) in
// which the player picks one: the selected look has full-alpha edges, the hovered one a lighter
// frame, locked ones are dimmed and sorted last. A press and a release on the grid pick the look
// under the release, unless another window lies over it there.
class OutfitGrid : public GUIControl {
public:
    // Kind of the hair styles and beards; any other kind is outfits.
    static constexpr int SmallKind = 1;
    static constexpr int ScrollbarWidth = 15;
    // Scroll units are this many pixels.
    static constexpr int ScrollUnit = 6;

    OutfitGrid() = default;

    // Unlocked looks first, then the locked ones (order within each group undefined).
    void SetOutfits(std::vector<OutfitGridEntry> looks, int gridKind);
    const std::vector<OutfitGridEntry>& GetEntries() const { return entries; }
    GUIScrollbar* GetScrollbar() const { return scrollbar; }

    void Draw() override;
    void OnPress(int px, int py) override;
    void OnReleaseInternal(int px, int py) override;
    void OnMouseMove(int px, int py) override;
    void OnScroll(int delta) override;

    // Called with the picked look id.
    std::function<void(uint32_t lookId)> onPick;
    uint32_t selectedLookId = 0;

private:
    struct Geometry {
        int side;
        int step;
        int perRow;
        int pictureOffset;
        int extraWidth;
    };
    Geometry CellGeometry() const;
    void UpdateScrollbar();
    void DrawCell(const OutfitGridEntry& entry);
    // The first entry whose last drawn cell holds the point, inside the control; -1 for none.
    int EntryAt(int px, int py) const;
    // Another window lies over the grid at the point: a release there is that window's.
    bool IsCovered(int px, int py) const;

    std::vector<OutfitGridEntry> entries;
    int kind = 0;
    GUIScrollbar* scrollbar = nullptr;
    int mouseX = -1;
    int mouseY = -1;
    int pressedIndex = -1;
};
