// Which characters the user may enter, and what a paste takes from the clipboard.
#include "platform/edit/TypableText.h"

#include <unicode/uchar.h>

namespace pellix {

bool IsLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

bool IsTypable(char32_t c) {
  // ASCII is decided without a property look-up: typing is mostly ASCII.
  if (c < 0x80) return c >= 0x20 && c != 0x7F;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  const auto cp = static_cast<UChar32>(c);
  return u_charType(cp) != U_CONTROL_CHAR &&
         !u_hasBinaryProperty(cp, UCHAR_NONCHARACTER_CODE_POINT);
}

char32_t ReadAs(char32_t c) {
  constexpr char32_t kMinusSign = 0x2212;
  return c == kMinusSign ? U'-' : NarrowForm(c);
}

std::u32string PastableText(std::string_view clipboardText, std::size_t limit) {
  std::u32string out;
  for (char32_t c : ToUtf32(Truncated(clipboardText, limit))) {
    if (IsLineBreak(c)) break;
    if (IsTypable(c)) out.push_back(c);
  }
  return out;
}

PasteLoss LeftOut(std::string_view clipboardText, std::size_t limit) {
  // One character past the limit tells whether the first line is cut, so
  // a clipboard of megabytes is not decoded.
  const std::string_view head = Leading(clipboardText, limit + 1);
  const std::u32string chars = ToUtf32(head);
  PasteLoss loss;
  std::size_t line = 0;
  while (line < chars.size() && !IsLineBreak(chars[line])) {
    loss.inLine = loss.inLine || !IsTypable(chars[line]) || line == limit;
    ++line;
  }
  if (line == chars.size()) return loss;
  // The rest, past the line break, as bytes: any but an ASCII blank or line
  // break is something left out.
  const std::string_view rest = clipboardText.substr(Leading(clipboardText, line).size());
  loss.lines = rest.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos;
  return loss;
}

}  // namespace pellix
