#pragma once
#include "engine/KWindow.h"

#include <cstdint>
#include <vector>

// The window's whole picture as the SDL engine shows it, one 0xRRGGBB value per pixel, top row first.
std::vector<uint32_t> WindowPixels(KWindow& window);

// The largest difference of one colour channel between two pictures of one size.
int FarthestChannel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
