// Reading a typed number: the grammar checked here, the rounding left to the C library.
#include "platform/runtime/NumberReading.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

#include "platform/runtime/Errors.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

constexpr std::size_t kReadChars = 63;
constexpr int kExponentLimit = 500;

// The C locale on its own, so that reading never depends on the process's
// locale, which a toolkit is free to change.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every input character writes at most one byte; one more for the zero put
// in front of the mantissa and one for the terminator.
using Spelling = char[kReadChars + 2];

// Writes the number of `s` to `out` as the C locale spells it and reports
// whether `s` is a number at all.
bool ToCSpelling(std::string_view s, std::string_view separator, Spelling& out) {
  std::size_t i = 0;
  char* o = out;
  const auto at = [&](char c) { return i < s.size() && s[i] == c; };
  const auto copy_digits = [&] {
    bool any = false;
    for (; i < s.size() && IsDigit(s[i]); any = true) *o++ = s[i++];
    return any;
  };

  while (at(' ')) ++i;
  if (at('+') || at('-')) *o++ = s[i++];
  // A leading zero gives "." and "-." the digit the C spelling needs.
  *o++ = '0';
  bool is_number = copy_digits();
  if (!separator.empty() && s.substr(i).starts_with(separator)) {
    i += separator.size();
    *o++ = '.';
    copy_digits();
    is_number = true;
  }
  if (!is_number) return false;

  if (at('E') || at('e')) {
    ++i;
    *o++ = 'e';
    if (at('+') || at('-')) *o++ = s[i++];
    int exponent = 0;
    bool any = false;
    for (; i < s.size() && IsDigit(s[i]) && exponent < kExponentLimit; any = true) {
      exponent = exponent * 10 + (s[i] - '0');
      *o++ = s[i++];
    }
    if (!any) return false;
  }
  while (at(' ')) ++i;
  *o = '\0';
  return i == s.size();
}

}  // namespace

Extended TextToNumber(std::string_view s) {
  std::string cut;
  std::string_view text = s;
  if (s.size() > kReadChars) {
    cut = Truncated(s, kReadChars);
    text = cut;
  }
  Spelling spelling;
  if (ToCSpelling(text, CurrentLocale().sDecimal, spelling)) {
    char* end = nullptr;
    const Extended x = strtold_l(spelling, &end, CLocale());
    assert(*end == '\0');
    if (!std::isinf(x)) return x;
  }
  throw EConvertError(FormatMessage(kInvalidFloat, s));
}

}  // namespace pellix
