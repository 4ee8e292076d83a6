/*
 * Each draw works out the map's shaking flag afresh from the effect's start and end, and
 * destruction clears it for good measure.
 */
#include "gamescreen/EarthquakeScreenEffect.h"

#include "engine/Clock.h"
#include "world/Map.h"

EarthquakeScreenEffect::EarthquakeScreenEffect(Map& map, int duration, int delay)
    : ScreenEffect(duration, delay), map(map) {}

EarthquakeScreenEffect::~EarthquakeScreenEffect() {
    map.shaking = false;
}

void EarthquakeScreenEffect::Draw(KWindow&, int, int, int, int) {
    int now = Clock::Now();
    map.shaking = HasStarted(now) && !HasEnded(now);
}
