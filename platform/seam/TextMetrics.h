// Measuring text in a font: used for automatic height, caret placement and painting.
#pragma once

#include <cstdint>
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

// The base direction a line of text is laid out in: where it starts, and
// the order its neutral characters go with. A run of the other direction
// inside it keeps its own order ("‎-1٬234٫50" stays in order in a line
// read right to left).
enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft };

// The columns one character covers, from the line's left edge.
struct CharSpan {
  int left = 0;
  int right = 0;
  bool operator==(const CharSpan&) const = default;
};

// One line of text as one layout places it. Positions are logical (0 is
// before the first character read); their columns may go either way.
struct LineLayout {
  // The caret's column at each position from 0 to the number of
  // characters: one more entry than there are characters.
  std::vector<int> carets;
  int width = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in pixels of `text` (UTF-8) drawn on one line in `font`.
  virtual int TextWidth(const FontSpec& font, std::string_view text) const = 0;
  // `text` (UTF-8) laid out on one line in `font` from `direction`: the
  // caret's column at each position and what each character covers. One
  // call lays the text out once, where measuring its prefixes one by one
  // would lay it out again for each. This one measures prefixes through
  // TextWidth, for metrics where that costs nothing, and takes every
  // character as going the line's way.
  virtual LineLayout LayOutLine(const FontSpec& font, std::string_view text,
                                TextDirection direction) const;
  // What each character of that line covers, in reading order, `line`
  // being LayOutLine's of the same text: asked only to show a selection.
  // This one gives the columns between each character's two carets, as in
  // a line of one direction; where directions mix, adjacent characters may
  // lie apart, and a port that mixes them says where.
  virtual std::vector<CharSpan> CharSpans(const FontSpec& font, std::string_view text,
                                          TextDirection direction, const LineLayout& line) const;
  // Height of a line of text in `font`, leading included.
  virtual int TextHeight(const FontSpec& font) const = 0;
  virtual int Ascent(const FontSpec& font) const = 0;
  // The desktop's default user-interface font.
  virtual FontSpec SystemFont() const = 0;
  // Height of a thin window border in pixels.
  virtual int BorderHeight() const = 0;
};

}  // namespace pellix
