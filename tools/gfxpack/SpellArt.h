#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The icons of the demo character's spells (their sprite ids are the spell ids) and buffs, 32 by 32, and
// the action bar's own pictures: the expand and lock buttons' icons and the cursor-aim mark.
std::map<unsigned, std::function<Image()>> DemoSpellSprites();
