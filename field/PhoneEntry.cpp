#include "field/PhoneEntry.h"

#include <string_view>

#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"

namespace pellix {

std::optional<std::string> PhoneDigits(std::string_view pasted) {
  // One line, a line break after it at most.
  while (!pasted.empty() && (pasted.back() == '\n' || pasted.back() == '\r')) {
    pasted.remove_suffix(1);
  }
  constexpr std::u32string_view kPunctuation = U" ()-./";
  std::string digits;
  bool plus = false;
  // Read as typed: a number an input method wrote in full width is the same number.
  for (const char32_t typed : ToUtf32(pasted)) {
    const char32_t c = ReadAs(typed);
    if (c >= U'0' && c <= U'9') {
      digits += static_cast<char>(c);
    } else if (c == U'+' && digits.empty() && !plus) {
      plus = true;
    } else if (kPunctuation.find(c) == std::u32string_view::npos) {
      return std::nullopt;
    }
  }
  if (digits.size() == 11 && digits.front() == '1') digits.erase(0, 1);
  // A "+" names a country: only the country code 1 is this field's.
  else if (plus)
    return std::nullopt;
  if (digits.size() != 10) return std::nullopt;
  return digits;
}

}  // namespace pellix
