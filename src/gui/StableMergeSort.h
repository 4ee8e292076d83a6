#pragma once
#include <iterator>
#include <list>

// Sorts a list stably by merging. Unlike the standard sorts it needs no strict weak ordering:
// an element of the right half goes before one of the left half only when comesBefore(right,
// left) is true, so any yes/no answer gives a well-defined order and every merge ends.
template <typename T, typename ComesBefore>
void StableMergeSort(std::list<T>& items, ComesBefore comesBefore) {
    if (items.size() < 2)
        return;
    std::list<T> right;
    right.splice(right.begin(), items, std::next(items.begin(), static_cast<long>(items.size() / 2)),
                 items.end());
    StableMergeSort(items, comesBefore);
    StableMergeSort(right, comesBefore);
    auto left = items.begin();
    while (!right.empty()) {
        if (left == items.end()) {
            items.splice(items.end(), right);
            return;
        }
        if (comesBefore(right.front(), *left))
            items.splice(left, right, right.begin());
        else
            ++left;
    }
}
