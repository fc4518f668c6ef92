// Reading typed numbers: TextToNumber beside glibc's strtold and Qt's QLocale::toDouble.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/NumberReading.h>

namespace {

// What a user leaves in a field: stripped currency, an integer, a real, a
// percentage read back, a plain amount.
constexpr std::array<const char*, 5> kTexts = {"150400.00", "-780", "3.1415927", "0.0775",
                                               "1234.5"};

// Keeps a floating result alive without the library's DoNotOptimize, which
// this compiler and library version get wrong for floating values.
template <typename T>
void Keep(T& x) {
  asm volatile("" : "+m"(x));
}

const char* TextOf(const benchmark::State& state) {
  return kTexts[static_cast<std::size_t>(state.range(0))];
}

void BM_TextToNumber(benchmark::State& state) {
  const std::string text = TextOf(state);
  for (auto _ : state) {
    pellix::Extended x = pellix::TextToNumber(text);
    Keep(x);
  }
  state.SetLabel(text);
}

// The same read in the settings a field holds of its own, against the
// installed ones above.
void BM_TextToNumberFieldSettings(benchmark::State& state) {
  const std::string text = TextOf(state);
  const pellix::SharedLocale field(pellix::LocaleSettings{});
  for (auto _ : state) {
    pellix::Extended x = pellix::TextToNumber(text, field.Settings());
    Keep(x);
  }
  state.SetLabel(text);
}

void BM_strtold(benchmark::State& state) {
  const std::string text = TextOf(state);
  for (auto _ : state) {
    long double x = std::strtold(text.c_str(), nullptr);
    Keep(x);
  }
  state.SetLabel(text);
}

void BM_QLocaleToDouble(benchmark::State& state) {
  const QString text = QString::fromUtf8(TextOf(state));
  const QLocale c = QLocale::c();
  bool ok = false;
  for (auto _ : state) {
    double x = c.toDouble(text, &ok);
    Keep(x);
  }
  state.SetLabel(TextOf(state));
}

BENCHMARK(BM_TextToNumber)->DenseRange(0, kTexts.size() - 1);
BENCHMARK(BM_TextToNumberFieldSettings)->DenseRange(0, kTexts.size() - 1);
BENCHMARK(BM_strtold)->DenseRange(0, kTexts.size() - 1);
BENCHMARK(BM_QLocaleToDouble)->DenseRange(0, kTexts.size() - 1);

// Texts of every length the field can hold: digits with a point after the
// fourth, such as a long paste. TextToNumber and strtold read them all.
std::string LongText(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += i == 4 ? '.' : static_cast<char>('1' + i % 9);
  return text;
}

void BM_TextToNumberLength(benchmark::State& state) {
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    pellix::Extended x = pellix::TextToNumber(text);
    Keep(x);
  }
}

void BM_strtoldLength(benchmark::State& state) {
  const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    long double x = std::strtold(text.c_str(), nullptr);
    Keep(x);
  }
}

constexpr int kLengths[] = {8, 16, 20, 24, 32, 48, 63, 64, 96, 128, 192, 255};

void Lengths(benchmark::internal::Benchmark* b) {
  for (const int length : kLengths) b->Arg(length);
}
BENCHMARK(BM_TextToNumberLength)->Apply(Lengths);
BENCHMARK(BM_strtoldLength)->Apply(Lengths);

// The three readers must agree before their times mean anything.
bool ReadersAgree() {
  bool agree = true;
  for (const char* text : kTexts) {
    const double ours = static_cast<double>(pellix::TextToNumber(text));
    const double glibc = static_cast<double>(std::strtold(text, nullptr));
    bool ok = false;
    const double qt = QLocale::c().toDouble(QString::fromUtf8(text), &ok);
    if (!ok || ours != glibc || ours != qt) {
      std::fprintf(stderr, "readers disagree on \"%s\": %.17g %.17g %.17g\n", text, ours, glibc,
                   qt);
      agree = false;
    }
  }
  return agree;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ReadersAgree()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
