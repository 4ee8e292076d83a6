#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The demo world's item sprites: grounds, a wall, a tree, things on the ground, a chest and a
// torch. An item type's id is its first sprite id, so these ids are the item type ids that the
// development server's demo world sends; a stackable type draws its stack sizes at the five ids
// after its own.
std::map<unsigned, std::function<Image()>> WorldSprites();
