// Fuzzes the number reader: a success is finite, and fixed text of a value reads back to the value
// it shows.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include <pellix/Errors.h>
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>
#include <pellix/NumberReading.h>

namespace {

using namespace pellix;

// 18 significant digits are fewer than an extended holds, so the rendering
// names one value exactly and reading it back must render the same again.
void CheckRoundTrip(Extended x, int decimals) {
  if (!IsFinite(x)) return;
  const std::string shown = FormatFixed(x, 18, decimals);
  Extended back = 0;
  try {
    back = TextToNumber(shown);
  } catch (const EConvertError&) {
    FuzzFailure("fixed text does not read back", shown);
  }
  FuzzCheck(FormatFixed(back, 18, decimals) == shown, "fixed text reads back to another value",
            shown + " -> " + FormatFixed(back, 18, decimals));
}

// What was read is the extended nearest to the decimal number: the same as
// the C library's correctly rounded strtold gives for the text, the
// separator as ".".
void CheckNearest(std::string_view text, Extended x) {
  std::string plain(text);
  const std::string& decimal = CurrentLocale().sDecimal;
  if (const auto at = plain.find(decimal); at != std::string::npos)
    plain.replace(at, decimal.size(), ".");
  const Extended expected = StringToExtended(plain.c_str(), nullptr);
  FuzzCheck(x == expected, "a number read is not the nearest extended", plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  static constexpr std::array<std::string_view, 4> kDecimals = {".", ",", "\xD9\xAB", "'"};
  LocaleSettings settings = UsLocale();
  settings.sDecimal = kDecimals[in.Pick(kDecimals.size())];
  const ScopedLocale locale(settings);
  const int decimals = static_cast<int>(in.Pick(19));
  const auto raw = in.Raw<double>();
  // A full 64-bit mantissa at scales from about 1e-48 to 1e48 reaches the
  // digits a double cannot hold.
  const Extended wide = ScaleByPowerOfTwo(static_cast<Extended>(in.Raw<std::uint64_t>()),
                                          static_cast<int>(in.Byte()) - 160);
  const std::string text(in.Rest());

  CheckRoundTrip(raw, decimals);
  CheckRoundTrip(wide, decimals);
  try {
    const Extended x = TextToNumber(text);
    FuzzCheck(IsFinite(x), "a number read is not finite", text);
    CheckNearest(text, x);
    CheckRoundTrip(x, decimals);
  } catch (const EConvertError&) {
  }
  return 0;
}
