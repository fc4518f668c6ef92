#include "field/PhoneEntry.h"

#include <string_view>

namespace pellix {

std::optional<std::string> PhoneDigits(std::string_view pasted) {
  // One line, a line break after it at most.
  while (!pasted.empty() && (pasted.back() == '\n' || pasted.back() == '\r')) {
    pasted.remove_suffix(1);
  }
  constexpr std::string_view kPunctuation = " ()-./";
  std::string digits;
  bool plus = false;
  for (const char c : pasted) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '+' && digits.empty() && !plus) {
      plus = true;
    } else if (kPunctuation.find(c) == std::string_view::npos) {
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
