// FormatCurrency and FormatFixed beside ICU, Qt and glibc on typical field values.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <QLocale>
#include <QString>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "platform/runtime/DecimalDigits.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/NumberFormat.h"

namespace {

using pellix::Extended;

// A money amount, a price, a debit, a measurement and a rate, as the demo shows them.
constexpr Extended kValues[] = {150400.0L, 1234.5L, -1234.5L, 3.1415927L, 0.0775L};
constexpr std::size_t kValueCount = std::size(kValues);
constexpr Extended kLabelValue = -1234.5L;

// Hands each iteration the next value through a barrier the optimiser cannot see past.
class Values {
 public:
  template <typename T>
  T Next() {
    T x = static_cast<T>(kValues[index_]);
    index_ = index_ + 1 == kValueCount ? 0 : index_ + 1;
    asm volatile("" : "+m"(x));
    return x;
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
    icu::UnicodeString text = formatter.formatDouble(values.Next<double>(), status).toString(status);
    benchmark::DoNotOptimize(text);
  }
  UErrorCode status = U_ZERO_ERROR;
  std::string label;
  formatter.formatDouble(static_cast<double>(kLabelValue), status).toString(status).toUTF8String(label);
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
    QString text = QtUs().toString(values.Next<double>(), 'f', kDecimals);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(QtUs().toString(static_cast<double>(kLabelValue), 'f', kDecimals).toStdString());
}
BENCHMARK(QtToStringFixed);

void GlibcSnprintf18Digits(benchmark::State& state) {
  Values values;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", values.Next<Extended>());
    benchmark::DoNotOptimize(text);
  }
  std::snprintf(text, sizeof text, "%.17Le", kLabelValue);
  state.SetLabel(text);
}
BENCHMARK(GlibcSnprintf18Digits);

void StdToCharsFixed2(benchmark::State& state) {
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
BENCHMARK(StdToCharsFixed2);

}  // namespace

BENCHMARK_MAIN();
