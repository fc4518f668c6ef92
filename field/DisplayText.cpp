// Rendering a numeric value into the field's display and plain-number texts.
#include "field/DisplayText.h"

#include <string_view>

#include "platform/runtime/ExtendedMath.h"
#include <pellix/Errors.h>
#include <pellix/NumberFormat.h>

namespace pellix {
namespace {

// The number the format shows, rounded when asked. A rounding that fails
// leaves it unrounded: the field never reports an arithmetic fault.
Extended DisplayValue(TFormat format, Extended value, const RenderOptions& options) {
  const Extended shown = format == foPercent ? value * 100 : value;
  if (!options.round) return shown;
  try {
    return RoundTo(shown, options.decimals);
  } catch (const EMathError&) {
    return shown;
  }
}

// A currency with decimals of its own rounds and shows them, whatever the
// field's Decimals: a yen amount has no fraction to show.
RenderOptions OptionsFor(TFormat format, RenderOptions options, const LocaleSettings& locale) {
  if (format == foDollar && locale.currencyDecimals) {
    options.decimals = static_cast<std::int16_t>(*locale.currencyDecimals);
  }
  return options;
}

int Decimals(TFormat format, const RenderOptions& options) {
  return format == foInteger ? 0 : options.decimals;
}

// A fixed text placed into the locale's percent pattern, its sign first.
std::string Percent(std::string fixed, std::string_view pattern) {
  const bool negative = fixed.starts_with('-');
  const std::string_view number = std::string_view(fixed).substr(negative ? 1 : 0);
  const std::size_t star = pattern.find('*');
  std::string text = negative ? "-" : "";
  if (star == std::string_view::npos) return text.append(number).append(pattern);
  return text.append(pattern.substr(0, star)).append(number).append(pattern.substr(star + 1));
}

}  // namespace

double Power10(double x) {
  // The logarithm is taken of the single-precision constant 10.0.
  return static_cast<double>(NaturalExp(static_cast<Extended>(x) * NaturalLog(10.0f)));
}

Extended RoundTo(Extended x, std::int16_t n) {
  const Extended q = Power10(n);
  const auto scaled = static_cast<Extended>(RoundToInt32(x * q));
  // The run-time's division raises where IEEE arithmetic would go on with
  // a NaN: a place too small for a double makes 10^n 0, the scaled value 0,
  // and 0 / 0 an invalid operation, so the rounding is abandoned instead of
  // showing "NAN".
  if (q == 0) throw EInvalidOp();
  const Extended rounded = scaled / q;
  if (!IsFinite(rounded)) throw EInvalidOp();
  return rounded;
}

std::string RenderValue(TFormat format, Extended value, const RenderOptions& given,
                        const LocaleSettings& locale) {
  if (!IsNumericFormat(format)) return {};
  const RenderOptions options = OptionsFor(format, given, locale);
  const Extended x = DisplayValue(format, value, options);
  const int decimals = Decimals(format, options);
  switch (format) {
    case foDollar:
      return FormatCurrency(x, options.digits, decimals, locale);
    case foPercent:
      return Percent(FormatFixed(x, options.digits, decimals, locale), locale.percentPattern);
    default:
      return FormatFixed(x, options.digits, decimals, locale);
  }
}

std::string RenderPlainValue(TFormat format, Extended value, const RenderOptions& given,
                             const LocaleSettings& locale) {
  if (!IsNumericFormat(format)) return {};
  const RenderOptions options = OptionsFor(format, given, locale);
  return FormatFixed(DisplayValue(format, value, options), options.digits,
                     Decimals(format, options), locale);
}

}  // namespace pellix
