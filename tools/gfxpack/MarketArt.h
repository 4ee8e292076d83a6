#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The item market's category tiles: one 32 by 32 picture for each category but "All Items".
std::map<unsigned, std::function<Image()>> DemoMarketSprites();
