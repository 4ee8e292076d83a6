#pragma once

// Where texts over the map are placed: the map view's corner and square size, the square the
// camera shows at the view's top-left, the player's step offset in pixels at a 32-pixel square,
// and the floor in view.
struct MapTextView {
    int x = 0;
    int y = 0;
    int tileWidth = 32;
    int tileHeight = 32;
    int originX = 0;
    int originY = 0;
    int walkX = 0;
    int walkY = 0;
    int floor = 7;

    // The step offset scaled to the square size, truncated.
    int ShiftX() const { return static_cast<int>(walkX / 32.0 * tileWidth); }
    int ShiftY() const { return static_cast<int>(walkY / 32.0 * tileHeight); }
};
