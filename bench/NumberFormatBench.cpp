// FormatCurrency and FormatFixed beside ICU, Qt, glibc and the standard library on typical
// field values, and the 18-digit expansion beside glibc at far magnitudes.
#include <benchmark/benchmark.h>
#include <locale.h>
#include <monetary.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <QLocale>
#include <QString>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "platform/runtime/DecimalDigits.h"
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>

namespace {

using pellix::Extended;

// A money amount, a price, a debit, a measurement and a rate, as the demo shows them.
constexpr Extended kValues[] = {150400.0L, 1234.5L, -1234.5L, 3.1415927L, 0.0775L};
constexpr std::size_t kValueCount = std::size(kValues);
constexpr Extended kLabelValue = -1234.5L;

// The values in each type a peer takes, converted at compile time.
template <typename T>
constexpr auto kTyped = [] {
  std::array<T, kValueCount> typed{};
  for (std::size_t i = 0; i < kValueCount; ++i) typed[i] = static_cast<T>(kValues[i]);
  return typed;
}();

// Hands each iteration the next value, read through a pointer the optimiser
// cannot see past. The barrier sits on the pointer, not on the value: a
// value forced through memory by the x87 would cost a failed store
// forwarding that no caller holding its value in memory pays.
class Values {
 public:
  template <typename T>
  T Next() {
    const T* x = &kTyped<T>[index_];
    index_ = index_ + 1 == kValueCount ? 0 : index_ + 1;
    asm volatile("" : "+r"(x));
    return *x;
  }

 private:
  std::size_t index_ = 0;
};

// The Digits and Decimals the field starts with.
constexpr int kDigits = 8;
constexpr int kDecimals = 2;

void PellixFormatCurrency(benchmark::State& state) {
  const pellix::ScopedLocale us(pellix::UsLocale());
  Values values;
  for (auto _ : state) {
    std::string text = pellix::FormatCurrency(values.Next<Extended>(), kDigits, kDecimals);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(pellix::FormatCurrency(kLabelValue, kDigits, kDecimals));
}
BENCHMARK(PellixFormatCurrency);

// The same in the settings a field holds of its own, against the installed
// ones above.
void PellixFormatCurrencyFieldSettings(benchmark::State& state) {
  const pellix::SharedLocale field(pellix::UsLocale());
  Values values;
  for (auto _ : state) {
    std::string text =
        pellix::FormatCurrency(values.Next<Extended>(), kDigits, kDecimals, field.Settings());
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(pellix::FormatCurrency(kLabelValue, kDigits, kDecimals, field.Settings()));
}
BENCHMARK(PellixFormatCurrencyFieldSettings);

void PellixFormatFixed(benchmark::State& state) {
  const pellix::ScopedLocale us(pellix::UsLocale());
  Values values;
  for (auto _ : state) {
    std::string text = pellix::FormatFixed(values.Next<Extended>(), kDigits, kDecimals);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(pellix::FormatFixed(kLabelValue, kDigits, kDecimals));
}
BENCHMARK(PellixFormatFixed);

void PellixDecimalDigits(benchmark::State& state) {
  Values values;
  for (auto _ : state) {
    std::optional<pellix::DecimalDigits> digits = pellix::ToDecimalDigits(values.Next<Extended>());
    benchmark::DoNotOptimize(digits);
  }
  const auto digits = *pellix::ToDecimalDigits(kLabelValue);
  state.SetLabel(std::to_string(digits.significand) + "e" + std::to_string(digits.exponent));
}
BENCHMARK(PellixDecimalDigits);

icu::number::LocalizedNumberFormatter IcuCurrency() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::CurrencyUnit usd(u"USD", status);
  return icu::number::NumberFormatter::withLocale(icu::Locale::getUS()).unit(usd);
}

icu::number::LocalizedNumberFormatter IcuFixed() {
  return icu::number::NumberFormatter::withLocale(icu::Locale::getUS())
      .precision(icu::number::Precision::fixedFraction(kDecimals))
      .grouping(UNUM_GROUPING_OFF);
}

// ICU's own UTF-16 result; the conversion to UTF-8 our callers would need is
// not charged to it.
void RunIcu(benchmark::State& state, const icu::number::LocalizedNumberFormatter& formatter) {
  Values values;
  UErrorCode warmUp = U_ZERO_ERROR;  // the first call loads locale data
  formatter.formatDouble(1.0, warmUp);
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text =
        formatter.formatDouble(values.Next<double>(), status).toString(status);
    benchmark::DoNotOptimize(text);
  }
  UErrorCode status = U_ZERO_ERROR;
  std::string label;
  formatter.formatDouble(static_cast<double>(kLabelValue), status)
      .toString(status)
      .toUTF8String(label);
  state.SetLabel(label);
}

void IcuCurrencyFormat(benchmark::State& state) { RunIcu(state, IcuCurrency()); }
BENCHMARK(IcuCurrencyFormat);

void IcuFixedFormat(benchmark::State& state) { RunIcu(state, IcuFixed()); }
BENCHMARK(IcuFixedFormat);

const QLocale& QtUs() {
  static const QLocale us(QLocale::English, QLocale::UnitedStates);
  return us;
}

// FormatFixed groups no thousands; neither does this peer.
const QLocale& QtUsUngrouped() {
  static const QLocale us = [] {
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
  }();
  return us;
}

void QtToCurrencyString(benchmark::State& state) {
  Values values;
  for (auto _ : state) {
    QString text = QtUs().toCurrencyString(values.Next<double>());
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(QtUs().toCurrencyString(static_cast<double>(kLabelValue)).toStdString());
}
BENCHMARK(QtToCurrencyString);

void QtToStringFixed(benchmark::State& state) {
  Values values;
  for (auto _ : state) {
    QString text = QtUsUngrouped().toString(values.Next<double>(), 'f', kDecimals);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(
      QtUsUngrouped().toString(static_cast<double>(kLabelValue), 'f', kDecimals).toStdString());
}
BENCHMARK(QtToStringFixed);

void GlibcSnprintf18Digits(benchmark::State& state) {
  Values values;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", values.Next<long double>());
    benchmark::DoNotOptimize(text);
  }
  std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(kLabelValue));
  state.SetLabel(text);
}
BENCHMARK(GlibcSnprintf18Digits);

// The hardware's reference for a double; it sees 53 bits, not our 64.
void StdToCharsDoubleFixed2(benchmark::State& state) {
  Values values;
  char text[32];
  for (auto _ : state) {
    const auto result = std::to_chars(text, text + sizeof text, values.Next<double>(),
                                      std::chars_format::fixed, kDecimals);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::DoNotOptimize(text);
  }
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(kLabelValue),
                                    std::chars_format::fixed, kDecimals);
  state.SetLabel(std::string(text, result.ptr));
}
BENCHMARK(StdToCharsDoubleFixed2);

// The same layout of the whole 64-bit value.
void StdToCharsLongDoubleFixed2(benchmark::State& state) {
  Values values;
  char text[64];
  for (auto _ : state) {
    const auto result = std::to_chars(text, text + sizeof text, values.Next<long double>(),
                                      std::chars_format::fixed, kDecimals);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::DoNotOptimize(text);
  }
  const auto result = std::to_chars(text, text + sizeof text, static_cast<long double>(kLabelValue),
                                    std::chars_format::fixed, kDecimals);
  state.SetLabel(std::string(text, result.ptr));
}
BENCHMARK(StdToCharsLongDoubleFixed2);

// C's own fixed layout of a long double; like FormatFixed it rounds the
// exact value, but once, half to even, and without a precision limit.
void GlibcSnprintfFixed2(benchmark::State& state) {
  Values values;
  char text[64];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.2Lf", values.Next<long double>());
    benchmark::DoNotOptimize(text);
  }
  std::snprintf(text, sizeof text, "%.2Lf", static_cast<long double>(kLabelValue));
  state.SetLabel(text);
}
BENCHMARK(GlibcSnprintfFixed2);

// C's currency layout of a long double in en_US: grouping, symbol and the
// parentheses of a negative amount, as FormatCurrency with US settings.
void GlibcStrfmonCurrency(benchmark::State& state) {
  const locale_t us = newlocale(LC_ALL_MASK, "en_US.UTF-8", locale_t{});
  if (us == locale_t{}) {
    state.SkipWithError("no en_US.UTF-8 locale here");
    return;
  }
  Values values;
  char text[64];
  for (auto _ : state) {
    strfmon_l(text, sizeof text, us, "%(.2Ln", values.Next<long double>());
    benchmark::DoNotOptimize(text);
  }
  strfmon_l(text, sizeof text, us, "%(.2Ln", static_cast<long double>(kLabelValue));
  state.SetLabel(text);
  freelocale(us);
}
BENCHMARK(GlibcStrfmonCurrency);

// Magnitudes far outside everyday amounts, where glibc's exact printf is the
// peer of the 18-digit expansion.
constexpr Extended kFarValues[] = {1.2345678901234567891e300L, 1.2345678901234567891e4000L,
                                   1.2345678901234567891e-4000L};

// Through a pointer, as Values hands them.
Extended FarValue(const benchmark::State& state) {
  const Extended* x = &kFarValues[static_cast<std::size_t>(state.range(0))];
  asm volatile("" : "+r"(x));
  return *x;
}

void PellixDecimalDigitsFar(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<pellix::DecimalDigits> digits = pellix::ToDecimalDigits(FarValue(state));
    benchmark::DoNotOptimize(digits);
  }
  const auto digits = *pellix::ToDecimalDigits(FarValue(state));
  state.SetLabel(std::to_string(digits.significand) + "e" + std::to_string(digits.exponent));
}
BENCHMARK(PellixDecimalDigitsFar)->DenseRange(0, std::size(kFarValues) - 1);

void GlibcSnprintf18DigitsFar(benchmark::State& state) {
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(FarValue(state)));
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(text);
}
BENCHMARK(GlibcSnprintf18DigitsFar)->DenseRange(0, std::size(kFarValues) - 1);

}  // namespace

BENCHMARK_MAIN();
