#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The pictures of the character's build and look: the talents window (its parchment, node
// frames, buttons, tier rows and markers, the subclasses' emblems and titles, the demo talents'
// icons), the subclass library's pages, the tutorial's pages and banner and its two web pictures.
std::map<unsigned, std::function<Image()>> DemoCharacterSprites();
