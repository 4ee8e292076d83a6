#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The crafting row of the demo world and what its windows show: the anvil, the cauldron, the
// dungeon portal, the auction board and the summoning scroll (item types the development server
// puts five squares north of the start), the enchanting materials and the five bottle sizes of
// the brewing window.
std::map<unsigned, std::function<Image()>> DemoCraftingSprites();
