/*
 * Expands a compact table of sprite id runs into a flat, sorted array at compile time, then hands
 * that array out by reference and answers membership by binary search over it.
 */
#include "panels/LabelIcons.h"

#include <algorithm>
#include <cstddef>

namespace {

struct SpriteRun {
    int first;
    int last;
};

// Both ends of a run are included, so {5765, 5771} yields seven ids. Keep the runs ascending and
// disjoint, since the binary search in IsLabelIcon needs a sorted list.
constexpr SpriteRun LabelIconRuns[] = {
    {1104, 1104},   {1115, 1115},   {1535, 1535},   {1668, 1668},   {1842, 1842},   {2377, 2377},
    {5765, 5771},   {6609, 6610},   {8481, 8481},   {9292, 9292},   {9946, 9948},   {10055, 10055},
    {10907, 10908}, {12443, 12443}, {12469, 12470}, {12483, 12483}, {12485, 12486}, {12953, 12953},
    {13010, 13010}, {13711, 13711}, {14253, 14266}, {14268, 14270}, {14272, 14274}, {14276, 14276},
    {14279, 14281}, {14286, 14299}, {14301, 14304}, {14310, 14328}, {14332, 14338}, {14340, 14344},
    {14346, 14347}, {14379, 14387}, {14391, 14392}, {14401, 14403}, {14405, 14409}, {14412, 14413},
    {14415, 14415}, {14418, 14419}, {14421, 14424}, {14426, 14427}, {14430, 14440}, {14443, 14446},
    {14450, 14450}, {14452, 14452}, {14455, 14456}, {14458, 14460}, {14462, 14462},
};

constexpr std::array<int, LabelIconCount> Expand() {
    std::array<int, LabelIconCount> sprites{};
    size_t next = 0;
    for (const SpriteRun& run : LabelIconRuns)
        for (int id = run.first; id <= run.last && next < sprites.size(); ++id)
            sprites[next++] = id;
    return sprites;
}

constexpr std::array<int, LabelIconCount> Sprites = Expand();
// Too few ids would leave a trailing 0 and too many would cut the list before 14462, so either
// mistake stops the build.
static_assert(Sprites.back() == 14462, "the runs fill the list exactly");

} // namespace

const std::array<int, LabelIconCount>& LabelIconSprites() {
    return Sprites;
}

bool IsLabelIcon(int spriteId) {
    return std::binary_search(Sprites.begin(), Sprites.end(), spriteId);
}
