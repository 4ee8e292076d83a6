#pragma once
#include "engine/CrossFade.h"
#include "engine/ScaledPicture.h"

#include <cstdint>
#include <vector>

class KWindow;

// Where a picture lands when it covers the window.
struct SlideRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SlideRect&) const = default;
};

// The login screen's background: full-window pictures shown in turn, each held alone for a
// while and then cross-faded into the next along a smoothstep curve. Each picture keeps its own
// scaled copy, made ahead of its turn (one picture a frame from the first frames on), so a frame
// of a fade scales nothing and, once all are made, no frame does. A frame of a fade blends the two
// copies in one pass where the engine allows it (see CrossFade).
class BackgroundSlideshow {
public:
    // `ids` must not be empty. The picture is the rectangle of `pictureHeight` rows starting at
    // row `pictureTop` (from the top) of a sprite of the given texture size; the fit size decides
    // its shape on screen.
    BackgroundSlideshow(std::vector<int> ids, int64_t hold, int64_t fade, int textureWidth, int textureHeight,
                        int pictureTop, int pictureHeight, float fitWidth, float fitHeight);

    // Takes the first non-zero tick; later calls change nothing.
    void Start(int64_t tick);
    // The phase within the current picture's hold and fade (0 before the start), and the index
    // of the picture it belongs to.
    int64_t Advance(int64_t now);
    // Covers the window: the picture takes the window's height unless the window is wider than
    // the picture's shape and at least as wide as the picture itself.
    SlideRect CoverRect(int windowWidth, int windowHeight) const;
    // The current picture's opacity at this phase: 1 while it holds, then down to 0 over the fade.
    float CurrentAlpha(int64_t phase) const;
    void DrawCover(KWindow& window);
    void DrawSlide(KWindow& window, int x, int y, int w, int h);

    int CurrentIndex() const { return currentIndex; }

private:
    // True when the picture had to be scaled first.
    bool DrawPicture(KWindow& window, size_t index, float alpha, const SlideRect& rect);
    // Scales the first picture whose copy does not fit the rectangle yet, so that no cross-fade
    // waits for a picture to be decoded and scaled.
    void PrepareOne(KWindow& window, const SlideRect& rect);
    bool PreparePicture(KWindow& window, size_t index, const SlideRect& rect);

    std::vector<int> spriteIds;
    int64_t hold;
    int64_t fade;
    int64_t startTick = 0;
    int currentIndex = 0;
    int textureWidth;
    int textureHeight;
    int pictureTop;
    int pictureHeight;
    float fitWidth;
    float fitHeight;
    // One scaled copy per picture, in the order of the ids.
    std::vector<ScaledPicture> pictures;
    CrossFade crossFade;
};
