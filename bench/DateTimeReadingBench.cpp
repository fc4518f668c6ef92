// Reading "02/03/97" and "10:30 PM" beside glibc, Qt, ICU and a bare scanner.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace {

// Compares readers of short dates and times in two ways: a printed table of what each reader
// accepts, then timed loops over the two texts below. The table brings each answer to one written
// form, with "-" for a refusal, so that its columns can be compared. The timed loops feed the
// readers the same date or time and keep the results from being optimized away. Both parts run
// under the US locale that main sets first, and share the ICU formats built once in Icu().
constexpr std::string_view kDate = "02/03/97";
constexpr std::string_view kTime = "10:30 PM";

// benchmark::DoNotOptimize(double&) loses the store with g++ 12 -O2.
void Keep(double& x) { asm volatile("" : "+m"(x)); }
// Hides where the text comes from, so nothing is folded at compile time.
const char* Opaque(const char* p) {
  asm volatile("" : "+r"(p));
  return p;
}

// Month, separator, day, separator, two-digit year, straight to a day
// number: what reading costs with no locale, no UTF-8 and no leniency.
double BareDate(const char* p, std::size_t n) {
  // Indexed by the month itself, so entry 0 is only filler; leap years add their day separately.
  static constexpr std::array<int, 13> kDaysBefore = {0,   0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
  const char* end = p + n;
  // Takes at most max_digits digits and leaves p after them. A longer run fails at the next check:
  // in "02/03/1997" the year takes "19" and p is not at the end.
  const auto number = [&](int max_digits, int& out) {
    int digits = 0;
    out = 0;
    for (; p < end && digits < max_digits && *p >= '0' && *p <= '9'; ++p, ++digits)
      out = out * 10 + (*p - '0');
    return digits > 0;
  };
  int m, d, y;
  // The order matters: each p == end test guards the dereference after it, and m, d and y are read
  // only once all three have been set.
  if (!number(2, m) || p == end || *p++ != '/' || !number(2, d) || p == end || *p++ != '/' ||
      !number(2, y) || p != end)
    return 0;
  y += 1900;
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  const int february = leap ? 29 : 28;
  const int length = m == 2 ? february : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
  // The month must pass this test before it indexes kDaysBefore. 0 means refused, which no real
  // date yields.
  if (m < 1 || m > 12 || d < 1 || d > length) return 0;
  // Counts the days of the whole years before y, with day 1 on January 1 of year 1. For
  // "02/03/97", i is 1996: 728540 + 499 - 19 + 4 = 729024, plus 31 and 3 gives 729058.
  const int i = y - 1;
  return i * 365 + i / 4 - i / 100 + i / 400 + kDaysBefore[static_cast<std::size_t>(m)] +
         (m > 2 && leap ? 1 : 0) + d;
}

struct IcuReaders {
  // Must stay the first member: members are initialized in declaration order, and the three
  // formats below report into it. ICU leaves an earlier failure in place, so one check covers them
  // all.
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat date{icu::UnicodeString(u"MM/dd/yy"), icu::Locale("en_US"), status};
  icu::SimpleDateFormat time{icu::UnicodeString(u"h:mm a"), icu::Locale("en_US"), status};
  icu::SimpleDateFormat iso{icu::UnicodeString(u"yyyy-MM-dd HH:mm"), icu::Locale("en_US"), status};
};

IcuReaders& Icu() {
  // Built on the first call, which is main's status check, so no timed loop pays for it.
  static IcuReaders readers;
  return readers;
}

// ICU's own yes/no: it parsed something, and nothing is left over.
bool IcuParse(const icu::SimpleDateFormat& format, const icu::UnicodeString& text, UDate& out) {
  // A fresh position each time, because parse starts at its index and records errors in it.
  icu::ParsePosition pos(0);
  out = format.parse(text, pos);
  return pos.getErrorIndex() < 0 && pos.getIndex() == text.length();
}

bool StrptimeWhole(const char* text, const char* format, std::tm& tm) {
  // strptime returns where it stopped, or null on a mismatch, so trailing text counts as a refusal
  // here. It need not set fields the format does not name; callers pass a zeroed tm.
  const char* rest = strptime(text, format, &tm);
  return rest != nullptr && *rest == '\0';
}

std::string Ymd(int y, int m, int d) {
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  return out;
}

std::string Hm(int h, int m) {
  char out[32];
  std::snprintf(out, sizeof out, "%02d:%02d", h, m);
  return out;
}

std::string DayText(double date) {
  // Both DateFromText and BareDate results come through here, with 0 shown as a refusal.
  if (date == 0) return "-";
  std::uint16_t y, m, d;
  pellix::DecodeDay(date, y, m, d);
  return Ymd(y, m, d);
}

// `from` and `count` pick the date or the time out of "yyyy-MM-dd HH:mm".
std::string IcuText(const icu::SimpleDateFormat& format, const char* text, int from, int count) {
  UDate when;
  if (!IcuParse(format, icu::UnicodeString::fromUTF8(text), when)) return "-";
  icu::UnicodeString shown;
  // Parsing and formatting use the same default time zone, so the fields come back as they were
  // read.
  Icu().iso.format(when, shown);
  std::string out;
  shown.tempSubString(from, count).toUTF8String(out);
  return out;
}

struct Column {
  const char* name;
  std::function<std::string(const char*)> read;
};

// Prints what each reader makes of shared texts: the date or time it read,
// or "-" when it refused the text.
void PrintAcceptTable() {
  // The order is fixed: five date readers, then the same kinds of reader for times. The cell
  // lambda relies on the times starting at index 5.
  const Column columns[] = {
      {"Pellix", [](const char* t) { return DayText(pellix::DateFromText(t)); }},
      {"strptime",
       [](const char* t) {
         std::tm tm{};
         if (!StrptimeWhole(t, "%m/%d/%y", tm)) return std::string("-");
         // tm counts years from 1900 and months from 0, so 97 and 1 become 1997 and 2.
         return Ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
       }},
      {"Qt",
       [](const char* t) {
         const QDate date = QDate::fromString(QString::fromUtf8(t), u"MM/dd/yy");
         return date.isValid() ? date.toString(u"yyyy-MM-dd").toStdString() : "-";
       }},
      {"ICU", [](const char* t) { return IcuText(Icu().date, t, 0, 10); }},
      {"bare", [](const char* t) { return DayText(BareDate(t, std::strlen(t))); }},
      {"Pellix",
       [](const char* t) {
         const double time = pellix::TimeFromText(t);
         // Rounds to the nearest minute, as a fraction of a day is rarely exact in binary: 0.9375
         // * 1440 is 1350, shown as 22:30.
         const long minutes = std::lround(time * 1440);
         if (time == 0) return std::string("-");
         return Hm(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
       }},
      {"strptime",
       [](const char* t) {
         std::tm tm{};
         return StrptimeWhole(t, "%I:%M %p", tm) ? Hm(tm.tm_hour, tm.tm_min) : "-";
       }},
      {"Qt",
       [](const char* t) {
         const QTime time = QTime::fromString(QString::fromUtf8(t), u"h:mm AP");
         return time.isValid() ? time.toString(u"HH:mm").toStdString() : "-";
       }},
      {"ICU", [](const char* t) { return IcuText(Icu().time, t, 11, 5); }},
  };
  const char* texts[] = {"02/03/97", "2/3/97",   " 2 / 3 / 97 ", "2/30/97",  "02/03/", "13/01/97",
                         "2/29/96",  "10:30 PM", "10:30pm",      "13:00 PM", "10:60"};

  // Five cells of 11 characters fill the 55 that the heading gives each half.
  const auto cell = [](std::size_t column, const std::string& text) {
    std::printf("%s%-11s", column == 0 || column == 5 ? "| " : "", text.c_str());
  };
  std::printf("%-15s| %-55s| %s\n", "", "read as a date", "read as a time");
  std::printf("%-15s", "text");
  for (std::size_t i = 0; i < std::size(columns); ++i) cell(i, columns[i].name);
  std::printf("\n");
  for (const char* text : texts) {
    std::printf("%-15s", ("\"" + std::string(text) + "\"").c_str());
    for (std::size_t i = 0; i < std::size(columns); ++i) cell(i, columns[i].read(text));
    std::printf("\n");
  }
  std::printf("\n");
}

void DatePellix(benchmark::State& state) {
  for (auto _ : state) {
    double date = pellix::DateFromText(std::string_view(Opaque(kDate.data()), kDate.size()));
    Keep(date);
  }
}

void DateStrptime(benchmark::State& state) {
  for (auto _ : state) {
    std::tm tm{};
    // strptime takes no length and reads up to the NUL, which is there because kDate views a whole
    // literal.
    benchmark::DoNotOptimize(strptime(Opaque(kDate.data()), "%m/%d/%y", &tm));
    benchmark::DoNotOptimize(tm);
  }
}

void DateQt(benchmark::State& state) {
  // The text and format are converted outside the loop, so only the parsing is timed.
  const QString text = QString::fromUtf8(kDate.data(), kDate.size());
  const QString format = QStringLiteral("MM/dd/yy");
  for (auto _ : state) {
    QDate date = QDate::fromString(text, format);
    benchmark::DoNotOptimize(date);
  }
}

void DateIcu(benchmark::State& state) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(kDate);
  for (auto _ : state) {
    UDate date;
    benchmark::DoNotOptimize(IcuParse(Icu().date, text, date));
    // UDate is a double, so Keep accepts it.
    Keep(date);
  }
}

void DateBareScanner(benchmark::State& state) {
  for (auto _ : state) {
    double date = BareDate(Opaque(kDate.data()), kDate.size());
    Keep(date);
  }
}

void TimePellix(benchmark::State& state) {
  for (auto _ : state) {
    double time = pellix::TimeFromText(std::string_view(Opaque(kTime.data()), kTime.size()));
    Keep(time);
  }
}

void TimeStrptime(benchmark::State& state) {
  for (auto _ : state) {
    std::tm tm{};
    benchmark::DoNotOptimize(strptime(Opaque(kTime.data()), "%I:%M %p", &tm));
    benchmark::DoNotOptimize(tm);
  }
}

void TimeQt(benchmark::State& state) {
  const QString text = QString::fromUtf8(kTime.data(), kTime.size());
  const QString format = QStringLiteral("h:mm AP");
  for (auto _ : state) {
    QTime time = QTime::fromString(text, format);
    benchmark::DoNotOptimize(time);
  }
}

void TimeIcu(benchmark::State& state) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(kTime);
  for (auto _ : state) {
    UDate time;
    benchmark::DoNotOptimize(IcuParse(Icu().time, text, time));
    Keep(time);
  }
}

BENCHMARK(DatePellix);
BENCHMARK(DateStrptime);
BENCHMARK(DateQt);
BENCHMARK(DateIcu);
BENCHMARK(DateBareScanner);
BENCHMARK(TimePellix);
BENCHMARK(TimeStrptime);
BENCHMARK(TimeQt);
BENCHMARK(TimeIcu);

}  // namespace

int main(int argc, char** argv) {
  // Has to live until main returns, since the table and the benchmarks both read under it.
  const pellix::ScopedLocale us(pellix::UsLocale());
  if (U_FAILURE(Icu().status)) {
    std::fprintf(stderr, "ICU readers: %s\n", u_errorName(Icu().status));
    return 1;
  }
  PrintAcceptTable();
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows; whatever remains stops the run, after the table has
  // been printed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
