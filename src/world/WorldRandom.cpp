/*
 * Holds the single definitions behind the header's two extern engines.
 */
#include "world/WorldRandom.h"

std::mt19937 MapShakeRandom;
std::mt19937 OutfitOffsetRandom;
