// Fuzzes the date reader under fuzzed settings: the result is 0 or a whole day number in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "field/DateTimeReader.h"
#include "platform/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pellix;
  FuzzInput in(data, size);
  const ScopedLocale locale(FuzzedLocale(in));
  const FixedClock clock(in.Raw<std::uint16_t>() % 10000);
  const std::string text(in.Rest());
  const double day = DateFromText(text, clock);
  // 3652059 is 31 December 9999.
  FuzzCheck(day == 0 || (day >= 1 && day <= 3652059 && day == std::floor(day)),
            "date out of range", text);
  return 0;
}
