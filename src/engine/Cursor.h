#pragma once
#include <array>
#include <cstdint>

struct Image;
struct SDL_Cursor;

// Owns one SDL cursor (which may be null when SDL could not make it).
class Cursor {
public:
    explicit Cursor(SDL_Cursor* handle) : handle(handle) {}
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    SDL_Cursor* GetHandle() const { return handle; }

private:
    SDL_Cursor* handle;
};

// The two bit planes of a 32 by 32 two-colour cursor, 8 pixels to a byte, the first pixel
// in the highest bit, rows from the top.
struct CursorBitmaps {
    std::array<uint8_t, 128> data{};
    std::array<uint8_t, 128> mask{};
};

// Builds the cursor from the picture's first 1024 pixels in the order it stores them, 32 to a row
// from the top of the cursor: a cursor picture is stored with its top row first, whatever its
// width. The red byte decides: 0 black, 255 white, anything else transparent; a picture of fewer
// pixels leaves the rest transparent.
CursorBitmaps MakeCursorBitmaps(const Image& picture);
