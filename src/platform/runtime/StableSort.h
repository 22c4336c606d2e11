#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace folimo {

// Sorts keeping equal elements in their order. Used instead of std::stable_sort, whose
// libstdc++ 12 version calls the library's own deprecated get_temporary_buffer, which
// clang reports at every use.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<T> merged;
    merged.reserve(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        merged.clear();
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(lo);
            const auto mid = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + width, n));
            const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + 2 * width, n));
            std::merge(std::make_move_iterator(first), std::make_move_iterator(mid), std::make_move_iterator(mid),
                       std::make_move_iterator(last), std::back_inserter(merged), less);
        }
        items.swap(merged);
    }
}

}  // namespace folimo
