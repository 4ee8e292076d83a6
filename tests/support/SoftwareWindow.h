#pragma once
#include "TempFolder.h"

#include "engine/Image.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class GUITheme;

// A main window drawing on SDL's software renderer (the dummy video driver in tests), with a GUI,
// the fixed-width font and the given sprites: what a frame of its GUI shows, pixel by pixel.
class SoftwareWindow {
public:
    SoftwareWindow(int width, int height, const std::map<unsigned, Image>& sprites);

    // Whether the window and its renderer came up; a test asserts it first.
    bool Ready() const { return ready; }
    // The theme (taken over) and the root's frame colours, handed down to the whole GUI.
    void UseTheme(GUITheme* theme, uint32_t light, uint32_t dark);
    // One frame on a black screen: the GUI, then `after` over it; the picture as WindowPixels
    // gives it.
    std::vector<uint32_t> Frame(const std::function<void()>& after = nullptr);
    // The pixel (0xRRGGBB) at (x, y) of a picture that Frame gave.
    uint32_t At(const std::vector<uint32_t>& picture, int x, int y) const;
    // How many pixels of that colour lie in the rectangle of the picture.
    int Count(const std::vector<uint32_t>& picture, int x, int y, int w, int h, uint32_t colour) const;

    KWindow window;
    KGUI& gui;

private:
    TempFolder folder;
    bool ready = false;
};
