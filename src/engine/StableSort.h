#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>

// std::stable_sort without its scratch buffer for short ranges: up to InsertionSortMax elements
// are sorted by insertion, in place. Short lists sorted again on every server message (people,
// friends) spent more on allocating that buffer than on sorting.
inline constexpr std::ptrdiff_t InsertionSortMax = 16;

template <class Iterator, class Less> void StableSort(Iterator first, Iterator last, Less less) {
    if (std::distance(first, last) > InsertionSortMax) {
        std::stable_sort(first, last, less);
        return;
    }
    // Each element goes after the last one before it that it does not sort below.
    for (Iterator next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, less), next, std::next(next));
}
