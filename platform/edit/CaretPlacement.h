// Hit-testing a single line of text: which caret position a pixel falls on.
#pragma once

#include <cstddef>
#include <span>

namespace pellix {

// The character boundary (0 … characters of the text) nearest to the pixel
// column `x`, for a text drawn with its left edge at `textLeft` whose
// characters end at `ends` (TextMetrics::CharPositions of the text as
// painted: DisplayText for a password field). A column on the
// right half of a character lands after it. Columns left of the text give
// its start, columns right of it its end.
//
//   // characters ending at 8, 16, 24, drawn from x = 2: column 13 is nearest to 1
//   CharIndexAtX(std::vector{8, 16, 24}, 2, 13) == 1
std::size_t CharIndexAtX(std::span<const int> ends, int textLeft, int x);

}  // namespace pellix
