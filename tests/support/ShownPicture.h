#pragma once
#include "engine/Image.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// A picture from rows given as shown, top row first, each pixel 0xAABBGGRR; stored bottom-up as
// every picture is.
Image ShownPicture(int width, std::initializer_list<std::vector<uint32_t>> rowsFromTop);
