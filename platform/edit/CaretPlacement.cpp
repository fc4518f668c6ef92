// Hit-testing a single line of text: which caret position a pixel falls on.
#include "platform/edit/CaretPlacement.h"

#include <cstdlib>

namespace pellix {

std::size_t CharIndexAtX(std::span<const int> carets, int textLeft, int x) {
  // Every boundary is looked at, not searched for: a field holds at most 255,
  // and a line shaped right to left has its boundaries out of order.
  std::size_t best = 0;
  int bestEdge = textLeft + (carets.empty() ? 0 : carets[0]);
  for (std::size_t i = 1; i < carets.size(); ++i) {
    const int edge = textLeft + carets[i];
    const int distance = std::abs(edge - x);
    const int bestDistance = std::abs(bestEdge - x);
    // Halfway between two boundaries lands on the right one.
    if (distance < bestDistance || (distance == bestDistance && edge > bestEdge)) {
      best = i;
      bestEdge = edge;
    }
  }
  return best;
}

}  // namespace pellix
