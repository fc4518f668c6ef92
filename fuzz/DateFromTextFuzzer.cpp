// Fuzzes the date reader under fuzzed settings: the result is 0 or a whole day number in range, and
// a day written in the settings' order reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "platform/runtime/Utf8.h"
#include <pellix/Clock.h>
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>

namespace {

using namespace pellix;

// The order the pattern's first Y, M or D gives, in either case; month
// first without one. After a year, the first of D and M decides which of
// them follows it (ce_RU's year, day, month).
std::string Order(const std::string& pattern) {
  const auto upper = [](char c) { return static_cast<char>(c & ~0x20); };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char first = upper(pattern[i]);
    if (first == 'M') return "MDY";
    if (first == 'D') return "DMY";
    if (first != 'Y') continue;
    for (std::size_t j = i + 1; j < pattern.size(); ++j) {
      if (upper(pattern[j]) == 'M') return "YMD";
      if (upper(pattern[j]) == 'D') return "YDM";
    }
    return "YMD";
  }
  return "MDY";
}

// Every day from the year 100 on (earlier years are read as 19xx), written
// with four-digit years in the settings' order and separator.
void CheckRoundTrip(std::uint32_t raw, const Clock& clock) {
  const LocaleSettings& s = CurrentLocale();
  const char32_t sep = FirstChar(s.sDate);
  // A digit (of any script: the reader takes them all) or a space as
  // separator cannot be told from the numbers; no source of settings gives one.
  if (sep == U' ' || DecimalDigitValue(sep) >= 0) return;
  const double day = 36160 + raw % (3652059 - 36160 + 1);
  std::uint16_t y = 0, m = 0, d = 0;
  DecodeDay(day, y, m, d);
  const std::string ys = std::to_string(y), ms = std::to_string(m), ds = std::to_string(d);
  std::string text;
  for (const char field : Order(s.sShortDate)) {
    if (!text.empty()) text += s.sDate;
    text += field == 'Y' ? ys : field == 'M' ? ms : ds;
  }
  FuzzCheck(DateFromText(text, clock) == day, "a written date reads back as another", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const ScopedLocale locale(FuzzedLocale(in));
  const FixedClock clock(in.Raw<std::uint16_t>() % 10000);
  CheckRoundTrip(in.Raw<std::uint32_t>(), clock);
  const std::string text(in.Rest());
  const double day = DateFromText(text, clock);
  // 3652059 is 31 December 9999.
  FuzzCheck(day == 0 || (day >= 1 && day <= 3652059 && day == std::floor(day)), "date out of range",
            text);
  return 0;
}
