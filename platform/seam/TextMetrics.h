// Measuring text in a font: used for automatic height, caret placement and painting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellix {

enum class FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
using FontStyles = unsigned;

// What a text's size depends on. `height` follows the stored convention:
// negative is the character height in pixels, positive the cell height.
struct FontSpec {
  std::string name = "MS Sans Serif";
  int height = -11;
  FontStyles style = 0;

  bool operator==(const FontSpec&) const = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in pixels of `text` (UTF-8) drawn on one line in `font`.
  virtual int TextWidth(const FontSpec& font, std::string_view text) const = 0;
  // Where each character of `text` (UTF-8) drawn on one line in `font`
  // ends, in pixels from the text's left edge: the caret after character i
  // stands at [i], and the last is the text's width. One call lays the text
  // out once, where measuring its prefixes one by one would lay it out
  // again for each. This one measures prefixes through TextWidth, for
  // metrics where that costs nothing.
  virtual std::vector<int> CharPositions(const FontSpec& font, std::string_view text) const;
  // Height of a line of text in `font`, leading included.
  virtual int TextHeight(const FontSpec& font) const = 0;
  virtual int Ascent(const FontSpec& font) const = 0;
  // The desktop's default user-interface font.
  virtual FontSpec SystemFont() const = 0;
  // Height of a thin window border in pixels.
  virtual int BorderHeight() const = 0;
};

}  // namespace pellix
