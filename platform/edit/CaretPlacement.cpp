// Hit-testing a single line of text: which caret position a pixel falls on.
#include "platform/edit/CaretPlacement.h"

#include <string>
#include <vector>

#include "platform/runtime/Utf8.h"

namespace pellix {

std::size_t CharIndexAtX(const TextMetrics& metrics, const FontSpec& font, std::string_view text,
                         int textLeft, int x) {
  // Byte offset where each character starts, plus the end.
  std::u32string chars = ToUtf32(text);
  std::vector<std::size_t> offsets;
  offsets.reserve(chars.size() + 1);
  std::string prefix;
  offsets.push_back(0);
  for (char32_t c : chars) {
    AppendUtf8(prefix, c);
    offsets.push_back(prefix.size());
  }
  const auto edge = [&](std::size_t i) {
    return textLeft + metrics.TextWidth(font, std::string_view(prefix).substr(0, offsets[i]));
  };
  // Prefix widths grow with the prefix, so the first boundary at or right of
  // x can be searched for; the answer is it or the boundary before it.
  std::size_t lo = 0;
  std::size_t hi = chars.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (edge(mid) < x) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0) return 0;
  const int right = edge(lo);
  const int left = edge(lo - 1);
  return x - left < right - x ? lo - 1 : lo;
}

}  // namespace pellix
