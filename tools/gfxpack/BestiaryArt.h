#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The bestiary's pictures: the window's background, the stage stars and badges, the loot cell, the
// hidden-loot mark, the loot cell's corners (looted or kept from looting), the noble coin, the
// header's map button and the monster page's icons of its figures and kill counts.
std::map<unsigned, std::function<Image()>> DemoBestiarySprites();
