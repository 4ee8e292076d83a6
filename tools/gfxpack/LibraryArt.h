#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The demo world's library pictures: the character's leather bag and the two weapons the item
// library lists (32 by 32, at their item ids), and a label icon a bag may carry (16 by 16).
std::map<unsigned, std::function<Image()>> DemoLibrarySprites();
