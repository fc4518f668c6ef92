// Hit-testing a single line of text: which caret position a pixel falls on.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/seam/TextMetrics.h"

namespace pellix {

// The character boundary (0 … characters of `text`) nearest to the pixel
// column `x`, for `text` drawn in `font` with its left edge at `textLeft`.
// A column on the right half of a character lands after it. Columns left of
// the text give 0, columns right of it the end. Pass the text as painted
// (DisplayText for a password field).
//
//   // fixed 8-pixel characters drawn from x = 2: column 13 is nearest to 1
//   CharIndexAtX(metrics, font, "abc", 2, 13) == 1
std::size_t CharIndexAtX(const TextMetrics& metrics, const FontSpec& font, std::string_view text,
                         int textLeft, int x);

}  // namespace pellix
