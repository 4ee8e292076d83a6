#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The item market's category tiles: one 32 by 32 picture for each category but "All Items". The
// valuables' gem is also the premium card shop button's while the player has premium time; its
// grey twin is the button's without.
std::map<unsigned, std::function<Image()>> DemoMarketSprites();
