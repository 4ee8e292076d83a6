/*
 * Turns a text's age into its opacity and vertical shift, both linear over the first and last 300
 * ms and steady in between.
 */
#include "gamescreen/TextFade.h"

#include <algorithm>

int TextFade::Alpha(uint32_t now) const {
    float t = static_cast<float>(Age(now));
    float alpha = 255.0f;
    if (t <= FadeMs)
        alpha = t / FadeMs * 255.0f;
    else if (t >= duration - FadeMs)
        alpha = (1.0f - (t - duration + FadeMs) / FadeMs) * 255.0f;
    // Past the end the ramp turns negative; the clamp holds it at 0.
    return std::clamp(static_cast<int>(alpha), 0, 255);
}

int TextFade::Offset(uint32_t now) const {
    float t = static_cast<float>(Age(now));
    if (t <= FadeMs)
        return static_cast<int>((1.0f - t / FadeMs) * RisePixels);
    if (t >= duration - FadeMs)
        return static_cast<int>(-std::min(t - duration + FadeMs, float(FadeMs)) / FadeMs * RisePixels);
    return 0;
}
