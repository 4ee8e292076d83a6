#pragma once
#include "panels/GUIFrame.h"

#include <array>
#include <functional>
#include <memory>

class Creature;
class GUIButton;
struct Outfit;

// The edited look shown from four sides at once in a frame, with two arrow buttons at its sides
// and a zoom button ("1x" / "1.5x") at its top right.
class OutfitPreview : public GUIFrame {
public:
    static constexpr int PreferredHeight = 120;
    static constexpr int ArrowWidth = 16;
    static constexpr int LeftArrowIcon = 8;
    static constexpr int RightArrowIcon = 9;
    static constexpr int ZoomWidth = 40;
    static constexpr int ZoomHeight = 24;
    static constexpr int ZoomInset = 5;
    // The capture the four pictures are drawn into is read from this square.
    static constexpr int CaptureSource = 512;
    static constexpr int ZoomedTarget = 768;

    OutfitPreview();
    ~OutfitPreview() override;

    void SetOutfit(const Outfit& outfit);
    void SetArrowsVisible(bool visible);
    // Told false for the left arrow, true for the right one.
    void SetArrowCallback(std::function<void(bool right)> callback) { onArrow = std::move(callback); }
    bool IsZoomed() const;

    void Measure() override;
    void Layout() override;
    void Draw() override;

    GUIButton* leftArrow = nullptr;
    GUIButton* rightArrow = nullptr;
    GUIButton* zoomButton = nullptr;

private:
    void InitializeButtons();
    void ToggleZoom();

    std::function<void(bool right)> onArrow;
    // Facing south, north, west and east.
    std::array<std::unique_ptr<Creature>, 4> creatures;
};
