#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The inventory's condition icons, 16 by 16 each: in combat, unjustified and justified fighting,
// drunk, blessed, in a protection area, PvP blessed, invisible and in a PvP zone.
std::map<unsigned, std::function<Image()>> DemoConditionSprites();
