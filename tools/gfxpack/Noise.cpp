/*
 * Hashes lattice corners to fixed values, blends the four round a point and sums such blends at
 * doubling frequencies; no state is kept, so equal arguments give equal results.
 */
#include "Noise.h"

#include <cmath>

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffff) / float(0xffffff);
}

float ValueNoise(float x, float y, uint32_t seed, int period) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // The remainder of a negative number is negative, hence the second step: with period 4, -1
    // becomes 3.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    auto at = [&](int i, int j) { return Hash01(wrap(x0 + i), wrap(y0 + j), seed); };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 101u, period) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        // Doubles along with x and y, so that the finer octaves repeat over the same stretch.
        period *= 2;
        amplitude *= 0.5f;
    }
    // Three octaves weigh 0.875 together; at least one is needed, or this divides by zero.
    return sum / total;
}
