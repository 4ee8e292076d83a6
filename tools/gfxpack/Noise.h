#pragma once
#include <cstdint>

// Smooth value noise for textures and landscapes; deterministic, so every build of the demo file
// is the same. With a period the noise repeats every `period` lattice cells (seamless tiles).
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Several octaves of ValueNoise, roughly in 0..1.
float FractalNoise(float x, float y, uint32_t seed, int octaves, int period = 0);
// A hash of integers in 0..1.
float Hash01(int x, int y, uint32_t seed);
