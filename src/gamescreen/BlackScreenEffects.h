#pragma once
#include "gamescreen/ScreenEffect.h"

// The map view is black while the effect runs.
class BlackoutScreenEffect : public ScreenEffect {
public:
    using ScreenEffect::ScreenEffect;
    void Draw(KWindow& window, int x1, int y1, int x2, int y2) override;
};

// The map view fades in from black over the effect's run.
class FadeInScreenEffect : public ScreenEffect {
public:
    using ScreenEffect::ScreenEffect;
    void Draw(KWindow& window, int x1, int y1, int x2, int y2) override;
};
