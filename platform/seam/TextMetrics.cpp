// Lines laid out prefix by prefix, for metrics that measure a prefix cheaply, and what their
// characters cover.
#include "platform/seam/TextMetrics.h"

#include <algorithm>

namespace pellix {

LineLayout TextMetrics::LayOutLine(const FontSpec& font, std::string_view text,
                                   TextDirection direction) const {
  // A character ends where the next one starts: at a byte that does not
  // continue a UTF-8 sequence, or at the end.
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  LineLayout line;
  line.carets.push_back(0);
  for (std::size_t end = 1; end <= text.size(); ++end) {
    if (end == text.size() || !continues(text[end])) {
      line.carets.push_back(TextWidth(font, text.substr(0, end)));
    }
  }
  line.width = line.carets.back();
  if (direction == TextDirection::RightToLeft) {
    for (int& x : line.carets) x = line.width - x;
  }
  return line;
}

std::vector<CharSpan> TextMetrics::CharSpans(const FontSpec&, std::string_view, TextDirection,
                                             const LineLayout& line) const {
  std::vector<CharSpan> spans;
  for (std::size_t i = 0; i + 1 < line.carets.size(); ++i) {
    spans.push_back({std::min(line.carets[i], line.carets[i + 1]),
                     std::max(line.carets[i], line.carets[i + 1])});
  }
  return spans;
}

}  // namespace pellix
