/*
 * Defines three generators with separate states, each starting from mt19937's default seed.
 */
#include "app/Constants.h"

std::mt19937 MapShakeRandom;
std::mt19937 OutfitOffsetRandom;
std::mt19937 EnchantingAnimationRandom;
