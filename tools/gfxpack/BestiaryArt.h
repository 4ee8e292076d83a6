#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The bestiary's pictures: the window's background, the stage stars and badges, the loot cell, the
// hidden-loot mark and the noble coin.
std::map<unsigned, std::function<Image()>> DemoBestiarySprites();
