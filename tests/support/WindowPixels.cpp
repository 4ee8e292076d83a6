/*
 * Reads a window's picture back from SDL's renderer and measures how far two pictures differ.
 */
#include "WindowPixels.h"

#include "engine/SDLGraphicsEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

std::vector<uint32_t> WindowPixels(KWindow& window) {
    auto* engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
    std::vector<uint32_t> pixels(static_cast<size_t>(window.GetWidth()) * window.GetHeight());
    SDL_Rect all{0, 0, window.GetWidth(), window.GetHeight()};
    SDL_RenderReadPixels(engine->GetRenderer(), &all, SDL_PIXELFORMAT_RGB888, pixels.data(),
                         window.GetWidth() * 4);
    // RGB888 leaves the top byte unused; clearing it lets pixels be compared as whole numbers.
    for (uint32_t& p : pixels)
        p &= 0xffffff;
    return pixels;
}

int FarthestChannel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int farthest = 0;
    // b needs at least as many pixels as a. For 0x102030 against 0x102533 the channels differ by
    // 3, 5 and 0, so the result is 5.
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            farthest = std::max(farthest, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
    return farthest;
}
