// Fuzzes the time reader under fuzzed settings: the result is a part of a day, in [0, 1), and a
// time written with the separator reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "platform/runtime/Utf8.h"
#include <pellix/DateTimeReader.h>

namespace {

using namespace pellix;

// Hours, minutes and seconds on the 24-hour clock, without a designator.
void CheckRoundTrip(std::uint32_t raw) {
  const LocaleSettings& s = CurrentLocale();
  const char32_t sep = FirstChar(s.sTime);
  // A digit (of any script: the reader takes them all) or a space as
  // separator cannot be told from the numbers; no source of settings gives one.
  if (sep == U' ' || DecimalDigitValue(sep) >= 0) return;
  const std::uint32_t seconds = raw % 86400;
  const std::string text = std::to_string(seconds / 3600) + s.sTime +
                           std::to_string(seconds / 60 % 60) + s.sTime +
                           std::to_string(seconds % 60);
  const double expected = static_cast<double>(seconds * 1000) / 86400000;
  FuzzCheck(TimeFromText(text) == expected, "a written time reads back as another", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const ScopedLocale locale(FuzzedLocale(in));
  CheckRoundTrip(in.Raw<std::uint32_t>());
  const std::string text(in.Rest());
  const double t = TimeFromText(text);
  FuzzCheck(t >= 0 && t < 1, "time out of range", text);
  return 0;
}
