// Character positions measured prefix by prefix, for metrics that measure a prefix cheaply.
#include "platform/seam/TextMetrics.h"

namespace pellix {

std::vector<int> TextMetrics::CharPositions(const FontSpec& font, std::string_view text) const {
  // A character ends where the next one starts: at a byte that does not
  // continue a UTF-8 sequence, or at the end.
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::vector<int> positions;
  for (std::size_t end = 1; end <= text.size(); ++end) {
    if (end == text.size() || !continues(text[end])) {
      positions.push_back(TextWidth(font, text.substr(0, end)));
    }
  }
  return positions;
}

}  // namespace pellix
