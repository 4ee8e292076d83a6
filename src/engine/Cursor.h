#pragma once
#include <array>
#include <cstdint>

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

// Builds the cursor from the top-left 32 by 32 pixels of a picture as shown (B, G, R, A pixels,
// rows stored bottom-up). The red byte decides: 0 black, 255 white, anything else transparent;
// pixels outside the picture are transparent.
CursorBitmaps MakeCursorBitmaps(const uint8_t* pixels, int width, int height);
