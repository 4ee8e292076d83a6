#pragma once
#include "gamescreen/ScreenEffect.h"

class Map;

// The map shakes while the effect runs; it draws nothing itself. Taking it down stops the
// shaking, also while another earthquake runs (that one starts it again at its next draw). The
// map outlives the game screen's effects.
class EarthquakeScreenEffect : public ScreenEffect {
public:
    EarthquakeScreenEffect(Map& map, int duration, int delay);
    ~EarthquakeScreenEffect() override;

    void Draw(KWindow& window, int x1, int y1, int x2, int y2) override;

private:
    Map& map;
};
