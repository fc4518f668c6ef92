// Hit-testing a single line of text: which caret position a pixel falls on.
#pragma once

#include <cstddef>
#include <span>

namespace pellix {

// The caret position (0 … characters of the text) nearest to the pixel
// column `x`, for a text drawn with its left edge at `textLeft` whose
// positions stand at `carets` (LineLayout::carets of the text as painted:
// DisplayText for a password field). A column on the right half of a
// character lands on the boundary at its right, whichever way the text
// reads. Columns beside the text give the position at that end.
//
//   // carets at 0, 8, 16, 24, drawn from x = 2: column 13 is nearest to 1
//   CharIndexAtX(std::vector{0, 8, 16, 24}, 2, 13) == 1
std::size_t CharIndexAtX(std::span<const int> carets, int textLeft, int x);

}  // namespace pellix
