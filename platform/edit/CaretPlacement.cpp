// Hit-testing a single line of text: which caret position a pixel falls on.
#include "platform/edit/CaretPlacement.h"

#include <algorithm>

namespace pellix {

std::size_t CharIndexAtX(std::span<const int> ends, int textLeft, int x) {
  // The first boundary at or right of x; the answer is it or the one before.
  // Ends grow along the text, so it can be searched for.
  if (x <= textLeft) return 0;
  const auto edge = [&](std::size_t i) { return textLeft + (i == 0 ? 0 : ends[i - 1]); };
  const std::size_t lo =
      static_cast<std::size_t>(std::ranges::lower_bound(ends, x - textLeft) - ends.begin()) + 1;
  if (lo > ends.size()) return ends.size();
  const int right = edge(lo);
  const int left = edge(lo - 1);
  return x - left < right - x ? lo - 1 : lo;
}

}  // namespace pellix
