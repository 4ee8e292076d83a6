#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// Whether less is a strict weak ordering over the values, as std::sort requires: never a < a,
// and both "less" and "neither is less" carry over from a, b and b, c to a, c. A comparator
// that breaks this lets std::sort walk off the array. The failure names the indexes.
template <typename T, typename Less>
::testing::AssertionResult IsStrictWeakOrder(const std::vector<T>& values, Less less) {
    auto equivalent = [&](const T& a, const T& b) { return !less(a, b) && !less(b, a); };
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        if (less(values[i], values[i]))
            return ::testing::AssertionFailure() << i << " is less than itself";
        for (size_t j = 0; j < n; ++j)
            for (size_t k = 0; k < n; ++k) {
                const T& a = values[i];
                const T& b = values[j];
                const T& c = values[k];
                if (less(a, b) && less(b, c) && !less(a, c))
                    return ::testing::AssertionFailure()
                           << i << " < " << j << " < " << k << " but not " << i << " < " << k;
                if (equivalent(a, b) && equivalent(b, c) && !equivalent(a, c))
                    return ::testing::AssertionFailure()
                           << i << " ~ " << j << " ~ " << k << " but not " << i << " ~ " << k;
            }
    }
    return ::testing::AssertionSuccess();
}
