// StableSort against std::stable_sort, on both sides of the size where it stops sorting by
// insertion, with many equal keys so that a lost order shows.
#include "engine/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keys repeat every few elements; the second member is the original place.
std::vector<std::pair<int, std::string>> Shuffled(int count, int keys) {
    std::vector<std::pair<int, std::string>> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back((i * 7 + 3) % keys, "element number " + std::to_string(i));
    return list;
}

} // namespace

TEST(StableSort, SortsAsStdStableSortDoesOnEitherSideOfTheInsertionLimit) {
    const int limit = static_cast<int>(InsertionSortMax);
    for (int count : {0, 1, 2, 3, limit - 1, limit, limit + 1, 3 * limit}) {
        for (int keys : {1, 3, 50}) {
            auto list = Shuffled(count, keys);
            auto expected = list;
            auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
            std::stable_sort(expected.begin(), expected.end(), less);
            StableSort(list.begin(), list.end(), less);
            EXPECT_EQ(list, expected) << count << " elements, " << keys << " keys";
        }
    }
}
