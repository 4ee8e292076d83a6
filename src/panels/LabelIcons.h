#pragma once
#include <array>

// The sprites a bag's label may carry as its icon: drawn small in the bag's item slot, and offered
// by the item edit window. Ascending.
inline constexpr int LabelIconCount = 160;
const std::array<int, LabelIconCount>& LabelIconSprites();
bool IsLabelIcon(int spriteId);
