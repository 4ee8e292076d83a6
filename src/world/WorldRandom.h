#pragma once
#include <random>

// The world's two random engines, one each for the whole program, with the generator's default
// seed and never seeded again: every run that shakes the map view or launches missiles alike
// draws alike.
// The map view's shake offsets.
extern std::mt19937 MapShakeRandom;
// Which of three launch offsets a missile look takes.
extern std::mt19937 OutfitOffsetRandom;
