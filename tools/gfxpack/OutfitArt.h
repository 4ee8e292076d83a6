#pragma once
#include "engine/Image.h"

#include <functional>
#include <map>

// The demo outfit looks: three coloured standard looks (a tunic, a robe and a hooded cape), each
// 32 sprites from its look id L on:
//   L + 3 d + n        walking frame n (0 standing, 1 and 2 striding) facing d (0 south, 1 west,
//                      2 north, 3 east), 32 by 32, in greys: the brightness the palette colours scale
//   L + 12 + 3 d + n   its colour mask: yellow skin (the variant), orange outfit colour 1 (hair,
//                      hood, cape), red colour 3 (tunic, robe), green colour 4 (legs, trim),
//                      blue colour 5 (boots); transparent where the frame keeps its own colours
//   L + 24 + d         the sitting pose facing d, and at L + 28 + d its colour mask
// A character's outfit text such as "4812;0;0;79;0;2;94;86;115" shows one of them coloured.
constexpr unsigned DemoOutfitLooks[] = {4780, 4812, 4844};

// Sprite id -> how it is drawn, for every sprite of the demo outfit looks.
std::map<unsigned, std::function<Image()>> DemoOutfitSprites();
