#pragma once

// One effect over the whole game view (blackout, fade, text, earthquake, progress bar). The
// kinds come with the screen effects.
class ScreenEffect {
public:
    ScreenEffect() = default;
    virtual ~ScreenEffect() = default;
    ScreenEffect(const ScreenEffect&) = delete;
    ScreenEffect& operator=(const ScreenEffect&) = delete;
};
