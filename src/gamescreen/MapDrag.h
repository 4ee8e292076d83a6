#pragma once
#include "world/Position.h"

#include <cstdint>
#include <memory>
#include <string>

class ClickEnvironment;
class Creature;
class ClickHandler;
class KGraphics;

// The translucent picture of a dragged item or creature that follows the pointer from the moment
// the mouse leaves the pressed place until the drop. The click handling owns it; the game screen begins
// and draws it once a frame after everything else (ClickHandler::DrawDrag).
class MapDrag {
public:
    static constexpr uint32_t PictureColour = 0xa0ffffff;
    static constexpr uint32_t CountColour = 0xc8ffffff;

    // A dragged creature's picture is drawn this size, centred on the pointer.
    static constexpr int CreaturePictureSize = 32;
    // The name and facing of the private creature that draws a dragged creature.
    static constexpr const char* CreaturePictureName = "drag";
    static constexpr int CreaturePictureDirection = 1;

    MapDrag(ClickHandler& clicks, ClickEnvironment& environment);
    ~MapDrag();
    MapDrag(const MapDrag&) = delete;
    MapDrag& operator=(const MapDrag&) = delete;

    // A press is recorded, the pointer left its place and "Move Items" is not open.
    bool CanStart(int x, int y);
    // Takes up the pressed thing, unless the picture of that place is up already; resets when
    // a drag cannot start or nothing lies there.
    void Begin(int x, int y);
    void Reset();
    // The picture centred on the pointer: a creature's through a capture, an item's with the
    // count the drop would move over a stack.
    void Draw(int x, int y, KGraphics& graphics);

    // The count text over a stack: "1" with Shift, the count with Ctrl, else "...".
    static std::string CountText(int count, bool ctrl, bool shift);

    int GetSprite() const { return sprite; }
    int GetCount() const { return count; }
    Position GetOrigin() const { return origin; }
    // Null unless a creature is dragged.
    const Creature* GetCreaturePicture() const { return creaturePicture.get(); }

private:
    ClickHandler& clicks;
    ClickEnvironment& environment;
    int sprite = 0;
    int count = 0;
    std::unique_ptr<Creature> creaturePicture;
    Position origin{0, 0, 0};
};
