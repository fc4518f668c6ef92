// Fuzzes the time reader under fuzzed settings: the result is a part of a day, in [0, 1).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "field/DateTimeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pellix;
  FuzzInput in(data, size);
  const ScopedLocale locale(FuzzedLocale(in));
  const std::string text(in.Rest());
  const double t = TimeFromText(text);
  FuzzCheck(t >= 0 && t < 1, "time out of range", text);
  return 0;
}
