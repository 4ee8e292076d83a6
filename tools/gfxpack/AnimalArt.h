#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The demo animals, in the layout of the two animal looks the client knows (neither coloured
// nor standard), each 48 sprites of 32 by 32 from its look id L on:
//   L + 8 d + n         walking frame n (0 to 7, one stride) facing d (0 south, 1 west, 2 north,
//                       3 east)
//   L + 32 + 4 d + n    standing frame n (0 to 3: breathing, the tail swinging) facing d
constexpr unsigned DemoRatLook = 13186;
constexpr unsigned DemoWolfLook = 13425;

// Sprite id -> how it is drawn, for every sprite of the demo animal looks.
std::map<unsigned, std::function<Image()>> DemoAnimalSprites();
