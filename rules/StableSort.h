#pragma once

#include <cstddef>
#include <span>

// Stable insertion sort for the short card lists of a hand. Stable and allocation-free, so equal
// keys (twin cards of two packs) keep their order the same way with every standard library.
template <typename T, typename Less>
void StableSort(std::span<T> items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T value = items[i];
        std::size_t j = i;
        while (j > 0 && less(value, items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = value;
    }
}
