#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The pictures of the game view's overlays and beginner aids: the four hint arrows, the loot
// hint's bag, the countdown's clock and kind marks, the tutorial's Next button and the large
// health and mana bars of both styles (a background and a white fill that the bar tints).
std::map<unsigned, std::function<Image()>> DemoOverlaySprites();
