// The non-recursive quicksort both programs sort their tables with. It is
// not stable, and the order it leaves among equal keys is part of what the
// bulletins and the clean-up's summary blocks show, so these exact steps are
// kept instead of a library sort.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace text {

// Sorts slots 1 to `used` by `keys` (indexed by slot, compared as unsigned
// bytes); `exchange(a, b)` swaps the table's own data of two slots, the keys
// are swapped here.
template <typename Exchange>
void FixedQuicksort(std::vector<std::string>& keys, int used, Exchange exchange) {
  if (used < 1) return;
  std::vector<std::pair<int, int>> stack;
  stack.reserve(static_cast<std::size_t>(used));
  stack.emplace_back(1, used);
  while (!stack.empty()) {
    auto [left, right] = stack.back();
    stack.pop_back();
    do {
      int i = left;
      int j = right;
      const std::string pivot = keys[(left + right) / 2];
      do {
        while (keys[i] < pivot) ++i;
        while (pivot < keys[j]) --j;
        if (i <= j) {
          std::swap(keys[i], keys[j]);
          exchange(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      if (i < right) stack.emplace_back(i, right);
      right = j;
    } while (left < right);
  }
}

}  // namespace text
