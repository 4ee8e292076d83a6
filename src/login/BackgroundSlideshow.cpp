/*
 * Shows a series of pictures in turn, driven by the clock alone: the time since the start yields
 * both the picture index and the phase within its hold and fade. Each draw works these out anew,
 * so skipped frames do not delay the show. Start has to supply a tick first; until then the index
 * stays at the first picture and the phase at 0. Drawing also prepares the scaled copies,
 * spreading that work over frames.
 */
#include "login/BackgroundSlideshow.h"

#include "engine/Clock.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

#include <algorithm>

namespace {

constexpr int BlendAlpha = 1;
constexpr uint32_t White = 0x00ffffff;
constexpr uint32_t OpaqueWhite = 0xffffffff;

int AlphaByte(float alpha) {
    return std::clamp(static_cast<int>(alpha * 255), 0, 255);
}

uint32_t WhiteWithAlpha(float alpha) {
    return static_cast<uint32_t>(AlphaByte(alpha)) << 24 | White;
}

} // namespace

// The copies are counted from the member spriteIds, because the parameter has been moved from by
// then. That relies on spriteIds being declared before pictures in the class.
BackgroundSlideshow::BackgroundSlideshow(std::vector<int> ids, int64_t hold, int64_t fade, int textureWidth,
                                         int textureHeight, int pictureTop, int pictureHeight, float fitWidth,
                                         float fitHeight)
    : spriteIds(std::move(ids)), hold(hold), fade(fade), textureWidth(textureWidth), textureHeight(textureHeight),
      pictureTop(pictureTop), pictureHeight(pictureHeight), fitWidth(fitWidth), fitHeight(fitHeight),
      pictures(spriteIds.size()) {}

void BackgroundSlideshow::Start(int64_t tick) {
    // A start tick of 0 stands for "not started", so a call with tick 0 leaves the show waiting.
    if (startTick == 0)
        startTick = tick;
}

int64_t BackgroundSlideshow::Advance(int64_t now) {
    int64_t cycle = hold + fade;
    if (startTick == 0 || cycle <= 0 || spriteIds.empty())
        return 0;
    // Ticks are 32-bit and wrap: the time since the start is their unsigned difference.
    int64_t elapsed = static_cast<uint32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(startTick));
    // With a hold of 8000, a fade of 2000 and three pictures, 23000 elapsed gives index 2 and
    // phase 3000.
    currentIndex = static_cast<int>((elapsed / cycle) % static_cast<int64_t>(spriteIds.size()));
    return elapsed % cycle;
}

// The side that is not matched to the window overhangs equally at both ends. A fit size of 1600 by
// 900 in a 1000 by 1000 window gives width 1777 and x -388; in a 2000 by 1000 window it gives
// height 1125 and y -62.
SlideRect BackgroundSlideshow::CoverRect(int windowWidth, int windowHeight) const {
    auto w = static_cast<float>(windowWidth);
    auto h = static_cast<float>(windowHeight);
    if (fitWidth * h > fitHeight * w || fitWidth > w) {
        int width = static_cast<int>(fitWidth * h / fitHeight);
        return {static_cast<int>((w - static_cast<float>(width)) * 0.5f), 0, width, windowHeight};
    }
    int height = static_cast<int>(fitHeight * w / fitWidth);
    return {0, static_cast<int>((h - static_cast<float>(height)) * 0.5f), windowWidth, height};
}

float BackgroundSlideshow::CurrentAlpha(int64_t phase) const {
    if (phase < hold || fade <= 0)
        return 1;
    float t = 1 - static_cast<float>(phase - hold) / static_cast<float>(fade);
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Halfway values add up to 1 with those of the mirrored t, so the next picture at 1 - alpha
    // follows the same curve. With a hold of 8000 and a fade of 2000, phase 8500 gives t 0.75 and
    // opacity 0.84375.
    return (3 - 2 * t) * t * t;
}

void BackgroundSlideshow::DrawCover(KWindow& window) {
    SlideRect rect = CoverRect(window.GetWidth(), window.GetHeight());
    DrawSlide(window, rect.x, rect.y, rect.w, rect.h);
}

void BackgroundSlideshow::DrawSlide(KWindow& window, int x, int y, int w, int h) {
    KGraphics* graphics = window.GetGraphics();
    graphics->SetBlendMode(BlendAlpha);
    // Advance also sets currentIndex, so it must run before the index is read below.
    int64_t phase = Advance(Clock::Now());
    float alpha = CurrentAlpha(phase);
    SlideRect rect{x, y, w, h};
    const auto current = static_cast<size_t>(currentIndex);
    bool scaled = false;
    if (phase < hold || spriteIds.empty()) {
        scaled = DrawPicture(window, current, alpha, rect);
    } else {
        // The last picture fades into the first, and a single picture into itself.
        const size_t next = (current + 1) % spriteIds.size();
        scaled = PreparePicture(window, current, rect);
        // The compound assignment runs this call whatever the first one returned; a
        // short-circuiting "or" could leave the next picture unprepared for the blend.
        scaled |= PreparePicture(window, next, rect);
        // Both pictures blended in one pass where they allow it, else drawn one over the other.
        if (!crossFade.Draw(window, pictures[current], AlphaByte(alpha), pictures[next], AlphaByte(1 - alpha))) {
            DrawPicture(window, current, alpha, rect);
            DrawPicture(window, next, 1 - alpha, rect);
        }
    }
    // Puts back opaque white so that the fade's alpha does not carry over into later drawing.
    graphics->SetColor(OpaqueWhite);
    // At most one picture is scaled a frame.
    if (!scaled)
        PrepareOne(window, rect);
}

bool BackgroundSlideshow::DrawPicture(KWindow& window, size_t index, float alpha, const SlideRect& rect) {
    // Without pictures there is nothing to show (sprite 0 is no picture).
    if (spriteIds.empty())
        return false;
    window.GetGraphics()->SetColor(WhiteWithAlpha(alpha));
    bool scaled = PreparePicture(window, index, rect);
    pictures[index].Show(window);
    return scaled;
}

// Turns the picture's top row into a range counted from the bottom: a texture 1024 high with 800
// rows from row 100 gives 124 to 924.
bool BackgroundSlideshow::PreparePicture(KWindow& window, size_t index, const SlideRect& rect) {
    // Source rows count from the bottom of the stored picture.
    auto bottom = static_cast<float>(textureHeight - pictureTop - pictureHeight);
    return pictures[index].Prepare(window, static_cast<unsigned>(spriteIds[index]), 0, bottom,
                                   static_cast<float>(textureWidth), bottom + static_cast<float>(pictureHeight),
                                   rect.x, rect.y, rect.w, rect.h);
}

void BackgroundSlideshow::PrepareOne(KWindow& window, const SlideRect& rect) {
    for (size_t i = 0; i < spriteIds.size(); ++i)
        if (PreparePicture(window, i, rect))
            return;
}
