#pragma once
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KWindow;
class ScaledPicture;

// What drawing a row of opaque pixels over black with the alpha firstAlpha, then a second row over
// it with secondAlpha leaves, byte for byte with the software renderer's arithmetic (each step
// (colour * alpha) / 255, rounded down). Alpha bytes come out as the colours' do; the caller makes
// them opaque. The rows are `bytes` long and out overlaps neither.
void BlendOverBlack(const uint8_t* first, int firstAlpha, const uint8_t* second, int secondAlpha, uint8_t* out,
                    size_t bytes);

// The builds of BlendOverBlack's loop that this processor can run, the widest vector unit first;
// BlendOverBlack runs the first. Every build gives the same bytes.
using BlendFunction = void (*)(const uint8_t* first, int firstAlpha, const uint8_t* second, int secondAlpha,
                               uint8_t* out, size_t bytes);
struct BlendBuild {
    const char* name;
    BlendFunction run;
};
std::vector<BlendBuild> BlendOverBlackBuilds();

// Two opaque pictures of one size and place fading into each other over black, blended in one
// pass into one opaque picture that is then copied: the software renderer blends a window-sized
// picture with an alpha several times slower than this pass and the copy together. Other
// renderers blend for almost nothing, so there the pictures are left to be drawn as they are.
class CrossFade {
public:
    // Draws what drawing `first` with the alpha firstAlpha (0 to 255) over black, then `second`
    // over it with secondAlpha shows. False, with nothing drawn, where either has no copy or a
    // translucent pixel, they lie in different places, or the engine cannot make and update a
    // picture or does not draw on the processor (where its own blending is the cheaper way).
    bool Draw(KWindow& window, const ScaledPicture& first, int firstAlpha, const ScaledPicture& second,
              int secondAlpha);

private:
    OwnedTexture texture;
    // A band of the blended picture's rows as 0xAARRGGBB words, from the top.
    std::vector<uint32_t> pixels;
};
