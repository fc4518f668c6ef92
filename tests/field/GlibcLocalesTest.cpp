// Every locale glibc has, read through the POSIX mapping and checked against
// glibc's own renderings: currency against strfmon, dates against strftime.
// A convention the settings cannot express is counted by its kind; any other
// difference is a mapping fault.
#include <gtest/gtest.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <monetary.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/unum.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "field/DateTimeText.h"
#include "field/NumberEntry.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"
#include <pellix/CldrLocale.h>
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleLoading.h>
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>
#include <pellix/NumberReading.h>

namespace pellix {
namespace {

using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

// One name per locale: the codeset is dropped (a modifier such as "@euro"
// names a locale of its own), and the UTF-8 spelling is preferred.
std::vector<std::string> GlibcLocales() {
  std::map<std::string, std::string> byLocale;
  std::unique_ptr<FILE, decltype(&pclose)> list(popen("locale -a", "r"), &pclose);
  if (!list) return {};
  std::array<char, 256> line{};
  while (std::fgets(line.data(), line.size(), list.get()) != nullptr) {
    std::string name(line.data());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    const auto at = name.find('@');
    const auto dot = name.find('.');
    std::string key = name.substr(0, std::min(dot, at));
    if (at != std::string::npos) key += name.substr(at);
    if (key == "C" || key == "POSIX") continue;
    const bool utf8 =
        name.find(".utf8") != std::string::npos || name.find(".UTF-8") != std::string::npos;
    auto [entry, added] = byLocale.emplace(key, name);
    if (!added && utf8) entry->second = name;
  }
  std::vector<std::string> names;
  for (const auto& [key, name] : byLocale) names.push_back(name);
  return names;
}

std::string ToUtf8From(std::string_view bytes, const char* codeset) {
  if (std::string_view(codeset) == "UTF-8") return std::string(bytes);
  const iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) return "?";
  std::string in(bytes);
  std::string out(bytes.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const bool converted =
      iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!converted) return "?";
  out.resize(out.size() - outLeft);
  return out;
}

struct Locale {
  std::string name;
  LocaleHandle handle;

  std::string Text(nl_item item) const {
    return ToUtf8From(nl_langinfo_l(item, handle.get()), nl_langinfo_l(CODESET, handle.get()));
  }
  int Number(nl_item item) const {
    return static_cast<unsigned char>(*nl_langinfo_l(item, handle.get()));
  }
  std::string Money(double value) const {
    std::array<char, 256> out{};
    const ssize_t n = strfmon_l(out.data(), out.size(), handle.get(), "%.2n", value);
    if (n < 0) return "?";
    return ToUtf8From(std::string_view(out.data(), static_cast<std::size_t>(n)),
                      nl_langinfo_l(CODESET, handle.get()));
  }
  std::string Date(std::string_view format, int year, int month, int day) const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);  // fills in the weekday and the day of the year
    std::array<char, 256> out{};
    const std::size_t n =
        strftime_l(out.data(), out.size(), std::string(format).c_str(), &tm, handle.get());
    return ToUtf8From(std::string_view(out.data(), n), nl_langinfo_l(CODESET, handle.get()));
  }
};

// What a walk found: locales that matched exactly, and locales counted
// under each kind of convention the settings cannot express.
struct Tally {
  int exact = 0;
  std::map<std::string, int> inexpressible;

  void Print(const char* what, std::size_t locales) const {
    std::cout << what << ": " << locales << " locales, " << exact << " exact\n";
    for (const auto& [kind, count] : inexpressible) {
      std::cout << "  " << count << " " << kind << "\n";
    }
  }
};

std::string Formatted(const LocaleSettings& settings, long double value) {
  return FormatCurrency(value, 18, 2, settings);
}

// Whether some pattern renders `expected` with the locale's own symbol and
// monetary separators, so that only the mapping could miss it.
bool SomePatternGives(LocaleSettings settings, long double value, const std::string& expected) {
  const int last = value < 0 ? 10 : 3;
  for (int pattern = 0; pattern <= last; ++pattern) {
    (value < 0 ? settings.iNegCurr : settings.iCurrency) = pattern;
    if (Formatted(settings, value) == expected) return true;
  }
  return false;
}

// The first reason glibc's rendering `expected` of `value` lies beyond the
// settings, or nothing when some settings give it.
std::optional<std::string> CurrencyBeyondSettings(const Locale& locale, long double value,
                                                  const std::string& expected) {
  const std::string symbol = locale.Text(__CURRENCY_SYMBOL);
  const std::string decimal = locale.Text(__MON_DECIMAL_POINT);
  const std::string thousand = locale.Text(__MON_THOUSANDS_SEP);
  const char* grouping = nl_langinfo_l(__MON_GROUPING, locale.handle.get());
  if (CharCount(symbol) > 7) return "currency symbol longer than 7 characters";
  if (CharCount(decimal) != 1) return "monetary decimal point not one character";
  if (thousand.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX) {
    return "money without thousands separators";
  }
  if (grouping[1] == CHAR_MAX) return "money grouped once only";
  if (CharCount(thousand) != 1) return "monetary thousands separator not one character";
  LocaleSettings own;
  own.sCurrency = symbol;
  own.sDecimal = decimal;
  own.sThousand = thousand;
  own.primaryGroup = grouping[0];
  own.secondaryGroup = grouping[1] > 0 ? grouping[1] : grouping[0];
  if (SomePatternGives(own, value, expected)) return std::nullopt;
  if (value > 0) {
    return locale.Text(__POSITIVE_SIGN).empty() ? "positive layout none of the 4 patterns has"
                                                : "positive amounts with a sign";
  }
  return locale.Text(__NEGATIVE_SIGN) == "-" || locale.Number(__N_SIGN_POSN) == 0
             ? "negative layout none of the 11 patterns has"
             : "negative sign other than \"-\"";
}

bool SkipWithoutAllLocales() {
  struct stat info {};
  return stat("/var/lib/dpkg/info/locales-all.list", &info) != 0;
}

// Each of +x and -x is compared on its own, so that a layout the negative
// patterns lack does not hide a wrong positive one. A locale counts as
// exact when both match, and under the kind of each that cannot.
// 1234.5 shows the separators and layouts, 1234567.5 the groups beyond the
// first (lakh and crore: "12,34,567.50").
class CurrencyWalk : public ::testing::TestWithParam<long double> {};

TEST_P(CurrencyWalk, MatchesStrfmonWhereThePatternsCanSayIt) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  const long double magnitude = GetParam();
  const std::vector<std::string> names = GlibcLocales();
  Tally tally;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Locale locale{name,
                  LocaleHandle(newlocale(LC_ALL_MASK, name.c_str(), locale_t{}), &freelocale)};
    ASSERT_NE(locale.handle, nullptr);
    const LocaleSettings settings =
        SettingsFromPosixLocale(name.c_str(), name.c_str(), name.c_str());
    // One pair of separators serves numbers and money alike: where the
    // locale gives money its own, the layout must still be right.
    LocaleSettings withMonetary = settings;
    withMonetary.sDecimal = locale.Text(__MON_DECIMAL_POINT);
    withMonetary.sThousand = locale.Text(__MON_THOUSANDS_SEP);
    const std::string numericThousand = locale.Text(THOUSEP);
    const bool ownSeparators =
        locale.Text(RADIXCHAR) != withMonetary.sDecimal ||
        (!numericThousand.empty() && numericThousand != withMonetary.sThousand);
    std::set<std::string> kinds;
    for (const long double value : {magnitude, -magnitude}) {
      const std::string expected = locale.Money(static_cast<double>(value));
      const std::string ours = Formatted(settings, value);
      if (ours == expected) continue;
      if (auto kind = CurrencyBeyondSettings(locale, value, expected)) {
        kinds.insert(*kind);
      } else if (ownSeparators && Formatted(withMonetary, value) == expected) {
        kinds.insert("monetary separators other than the numeric ones");
      } else {
        kinds.insert("mapping fault");
        ADD_FAILURE() << "strfmon \"" << expected << "\", ours \"" << ours << "\" (iCurrency "
                      << settings.iCurrency << ", iNegCurr " << settings.iNegCurr
                      << ", sThousand \"" << settings.sThousand << "\", sDecimal \""
                      << settings.sDecimal << "\")";
      }
    }
    if (kinds.empty()) ++tally.exact;
    for (const std::string& kind : kinds) ++tally.inexpressible[kind];
  }
  std::array<char, 64> what{};
  std::snprintf(what.data(), what.size(), "FormatCurrency(±%.1Lf, 18, 2) against strfmon_l",
                magnitude);
  tally.Print(what.data(), names.size());
  EXPECT_GT(names.size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(GlibcLocales, CurrencyWalk, ::testing::Values(1234.5L, 1234567.5L),
                         [](const ::testing::TestParamInfo<long double>& row) {
                           return row.param < 10000 ? std::string("Thousands")
                                                    : std::string("Millions");
                         });

// ---- Dates ----------------------------------------------------------------

struct DateField {
  char conversion;
  bool era;
  bool otherDigits;
};

// The first reason a date format lies beyond the reader (numbers in one of
// three orders, one punctuation character between them), or nothing.
std::optional<std::string> DateBeyondReader(std::u32string_view format, bool hasAltDigits) {
  std::vector<DateField> fields;
  std::vector<std::u32string> literals(1);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != U'%') {
      literals.back().push_back(format[i]);
      continue;
    }
    DateField field{0, false, false};
    for (++i; i < format.size() &&
              std::u32string_view(U"_-0^#EO").find(format[i]) != std::u32string_view::npos;
         ++i) {
      field.era = field.era || format[i] == U'E';
      field.otherDigits = field.otherDigits || (format[i] == U'O' && hasAltDigits);
    }
    if (i == format.size()) break;
    field.conversion = static_cast<char>(format[i]);
    if (format[i] == U'%') {
      literals.back().push_back(U'%');
      continue;
    }
    fields.push_back(field);
    literals.emplace_back();
  }
  std::u32string order;
  for (const DateField& field : fields) {
    switch (field.conversion) {
      case 'a':
      case 'A':
      case 'b':
      case 'B':
      case 'h':
        return "month or weekday names";
      case 'd':
      case 'e':
        order += U'd';
        break;
      case 'm':
        order += U'm';
        break;
      case 'y':
      case 'Y':
        order += U'y';
        break;
      default:
        return "fields other than day, month and year";
    }
    if (field.era) return "era years";
    if (field.otherDigits) return "digits other than 0 to 9";
  }
  if (order != U"dmy" && order != U"mdy" && order != U"ymd") {
    return "another order of day, month and year";
  }
  auto trimmed = [](std::u32string text) {
    while (!text.empty() && text.front() == U' ') text.erase(0, 1);
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text;
  };
  if (!trimmed(literals.front()).empty() || !trimmed(literals.back()).empty()) {
    return "text before or after the date";
  }
  const std::u32string first = trimmed(literals[1]);
  const std::u32string second = trimmed(literals[2]);
  if (first.empty() || second.empty()) return "fields separated by spaces or nothing";
  if (first != second || first.size() != 1) return "different separators between the fields";
  if (!u_ispunct(static_cast<UChar32>(first[0]))) return "words between the fields";
  return std::nullopt;
}

// Dates the two-digit years can name (1900 to 1999), with the day above 12
// in one so that day and month cannot be swapped unseen.
struct Day {
  int year, month, day;
};
constexpr std::array kDays = {Day{1997, 2, 3}, Day{1999, 11, 25}, Day{1905, 10, 7}};

TEST(GlibcLocales, DatesOfStrftimeReadBackWhereTheReaderCanReadThem) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  const std::vector<std::string> names = GlibcLocales();
  Tally tally;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Locale locale{name,
                  LocaleHandle(newlocale(LC_ALL_MASK, name.c_str(), locale_t{}), &freelocale)};
    ASSERT_NE(locale.handle, nullptr);
    const LocaleSettings settings =
        SettingsFromPosixLocale(name.c_str(), name.c_str(), name.c_str());
    ScopedLocale scoped(settings);
    bool allRead = true;
    for (const Day& day : kDays) {
      allRead = allRead && DateFromText(locale.Date("%x", day.year, day.month, day.day)) ==
                               EncodeDay(static_cast<std::uint16_t>(day.year),
                                         static_cast<std::uint16_t>(day.month),
                                         static_cast<std::uint16_t>(day.day));
    }
    if (allRead) {
      ++tally.exact;
      continue;
    }
    const std::string format = locale.Text(D_FMT);
    const bool hasAltDigits = *nl_langinfo_l(ALT_DIGITS, locale.handle.get()) != '\0';
    if (auto kind = DateBeyondReader(ToUtf32(format), hasAltDigits)) {
      ++tally.inexpressible[*kind];
      continue;
    }
    ADD_FAILURE() << "D_FMT \"" << format << "\" gives \"" << locale.Date("%x", 1999, 11, 25)
                  << "\", read as " << DateFromText(locale.Date("%x", 1999, 11, 25))
                  << " (sShortDate \"" << settings.sShortDate << "\", sDate \"" << settings.sDate
                  << "\")";
  }
  tally.Print("DateFromText of strftime_l(\"%x\")", names.size());
  EXPECT_GT(names.size(), 300u);
}

// Whatever a locale's own conventions, the settings made from it must let
// the field read what it writes: separators the readers can find, and a
// thousands separator that is not the decimal one.
TEST(GlibcLocales, EverySettingsReadBackTheirOwnDatesTimesAndNumbers) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  for (const std::string& name : GlibcLocales()) {
    SCOPED_TRACE(name);
    const LocaleSettings settings =
        SettingsFromPosixLocale(name.c_str(), name.c_str(), name.c_str());
    EXPECT_NE(settings.sThousand, settings.sDecimal);
    for (const std::string* separator : {&settings.sDate, &settings.sTime}) {
      const char32_t c = FirstChar(*separator);
      EXPECT_TRUE(u_ispunct(static_cast<UChar32>(c))) << '"' << *separator << '"';
    }
    const SharedLocale locale(settings);
    const std::string& sep = settings.sDate;
    // The year as the locale's era counts it.
    const std::string year = std::to_string(1999 + settings.eraYearOffset);
    std::string text;
    switch (locale.Reading().date_order) {
      case DateOrder::MonthFirst:
        text = "11" + sep + "25" + sep + year;
        break;
      case DateOrder::DayFirst:
        text = "25" + sep + "11" + sep + year;
        break;
      case DateOrder::YearFirst:
        text = year + sep + "11" + sep + "25";
        break;
      case DateOrder::YearDayMonth:
        text = year + sep + "25" + sep + "11";
        break;
    }
    EXPECT_EQ(DateFromText(text, SystemClock(), locale), EncodeDay(1999, 11, 25)) << text;
    EXPECT_EQ(TimeFromText("22" + settings.sTime + "45", locale), (22 * 60 + 45) / 1440.0);
  }
}

// What the mapping once got wrong, each in the locale that showed it: the
// settings a locale gives, and dates and times typed as its users type them.
struct FaultRow {
  const char* name;
  const char* locale;
  const char* dateSeparator;
  DateOrder order;
  const char* date;  // typed, read as 3 February 1997
  const char* time;  // typed, read as `hour`:30; empty for none
  int hour;
};

TEST(GlibcLocales, MappingFaultsStayMended) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  using enum DateOrder;
  const FaultRow rows[] = {
      // "%d %b, %Y": the ", " after a written month separates no numbers.
      {"ArabicWrittenMonth", "ar_AE.UTF-8", "/", DayFirst, "03/02/1997", "", 0},
      {"MalteseWrittenMonth", "mt_MT.UTF-8", "/", DayFirst, "3/2/97", "", 0},
      // A written month says nothing of the numbers' order: CLDR's does.
      {"PhilippinesMonthFirst", "en_PH.UTF-8", "/", MonthFirst, "02/03/97", "10:30 PM", 22},
      {"HongKongDayFirst", "en_HK.UTF-8", "/", DayFirst, "03/02/1997", "", 0},
      {"GreenlandYearFirst", "kl_GL.UTF-8", "-", YearFirst, "1997-02-03", "", 0},
      {"MyanmarDayFirst", "my_MM.UTF-8", "/", DayFirst, "03/02/97", "", 0},
      // The numeric date of the date and time format.
      {"BasqueNumericDateAndTime", "eu_ES.UTF-8", "-", YearFirst, "97-02-03", "", 0},
      // Buddhist-era years typed, Gregorian days stored.
      {"ThaiBuddhistEra", "th_TH.UTF-8", "/", DayFirst, "03/02/2540", "", 0},
      {"ThaiBuddhistEraTwoDigits", "th_TH.UTF-8", "/", DayFirst, "3/2/40", "", 0},
      {"LaoBuddhistEra", "lo_LA.UTF-8", "/", DayFirst, "03/02/2540", "", 0},
      {"ChechenYearDayMonth", "ce_RU.UTF-8", ".", YearDayMonth, "1997.03.02", "", 0},
      // Designators cut between whole letters, and read in full too.
      {"HindiDesignatorInFull", "hi_IN.UTF-8", "/", DayFirst, "03/02/97", "10:30 पूर्वाह्न", 10},
      {"HindiDesignatorCut", "hi_IN.UTF-8", "/", DayFirst, "03/02/97", "10:30 पूर्वा", 10},
      {"HindiAfternoon", "hi_IN.UTF-8", "/", DayFirst, "03/02/97", "10:30 अपराह्न", 22},
  };
  for (const FaultRow& row : rows) {
    SCOPED_TRACE(row.name);
    const SharedLocale locale(LocaleSettingsFor(row.locale));
    EXPECT_EQ(locale.Settings().sDate, row.dateSeparator);
    EXPECT_EQ(locale.Reading().date_order, row.order);
    EXPECT_EQ(DateFromText(row.date, SystemClock(), locale), EncodeDay(1997, 2, 3)) << row.date;
    if (*row.time != '\0') {
      EXPECT_EQ(TimeFromText(row.time, locale), (row.hour * 60 + 30) / 1440.0) << row.time;
    }
  }
  // A Gregorian year under the Buddhist era is a year of the era, long ago.
  const SharedLocale thai(LocaleSettingsFor("th_TH.UTF-8"));
  EXPECT_EQ(DateFromText("03/02/1997", SystemClock(), thai), EncodeDay(1454, 2, 3));
  EXPECT_EQ(DateFromText("03/02/0543", SystemClock(), thai), 0);
  // No designator is cut inside a letter with its marks.
  const LocaleSettings hindi = LocaleSettingsFor("hi_IN.UTF-8");
  EXPECT_EQ(hindi.s1159, "पूर्वा");
  EXPECT_EQ(hindi.amWord, "पूर्वाह्न");
}

// The Buddhist era is shown as it is read: a date rendered into a field's
// text reads back as the same day.
TEST(GlibcLocales, BuddhistEraYearsAreShownAsTheyAreRead) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  const struct {
    const char* locale;
    TFormat format;
    const char* text;
  } rows[] = {
      {"th_TH.UTF-8", foFullDate, "15/07/2567"},
      {"th_TH.UTF-8", foDate, "15/07/67"},
      {"lo_LA.UTF-8", foFullDate, "15/07/2567"},
  };
  const double day = EncodeDay(2024, 7, 15);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.locale);
    const SharedLocale locale(LocaleSettingsFor(row.locale));
    EXPECT_EQ(DateText(row.format, day, locale), row.text);
    EXPECT_EQ(DateFromText(row.text, SystemClock(), locale), day);
  }
}

// Every locale's field, as its users would use it: an amount in the
// millions shown, entered and left keeps its value, and a full date typed
// as digits in the locale's order (year first where it writes it first)
// reads back as that day.
TEST(GlibcLocales, EveryLocalesFieldReadsBackWhatItShowsAndWhatIsTyped) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  TestServices services;
  TComponent root(services.Get());
  TForm& form = *new TForm(&root);
  TPellix& field = *new TPellix(&form);
  TPellix& other = *new TPellix(&form);
  field.SetParent(&form);
  other.SetParent(&form);
  other.SetFocus();
  const std::vector<std::string> names = GlibcLocales();
  int yearFirst = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const SharedLocale locale(LocaleSettingsFor(name));
    field.SetLocale(locale);
    field.SetFormat(foDollar);
    for (const Extended value : {1234567.5L, -1234567.5L}) {
      field.SetValue(value);
      const std::string shown = field.Text();
      field.SetFocus();
      other.SetFocus();
      EXPECT_EQ(field.Value(), value) << shown;
      EXPECT_EQ(field.Text(), shown);
    }
    field.SetFormat(foFullDate);
    const std::string year = std::to_string(1999 + locale.Settings().eraYearOffset);
    std::string digits;
    switch (locale.Reading().date_order) {
      case DateOrder::MonthFirst:
        digits = "1125" + year;
        break;
      case DateOrder::DayFirst:
        digits = "2511" + year;
        break;
      case DateOrder::YearFirst:
        digits = year + "1125";
        ++yearFirst;
        break;
      case DateOrder::YearDayMonth:
        digits = year + "2511";
        ++yearFirst;
        break;
    }
    field.SetFocus();
    TypeKeys(field, digits);
    other.SetFocus();
    EXPECT_EQ(field.AsDate(), EncodeDay(1999, 11, 25)) << field.Text();
    // The same day rendered, as a program's date is, is what was typed.
    EXPECT_EQ(DateText(foFullDate, EncodeDay(1999, 11, 25), locale), field.Text());
    field.SetText("");
  }
  std::cout << "Fields of " << names.size()
            << " locales read back amounts and typed full dates, shown as typed (" << yearFirst
            << " year first)\n";
}

// Where the settings come from: the C library's locale, or CLDR's as a Qt
// program has them.
enum class Source { Glibc, Cldr };

struct PasteRow {
  const char* name;
  Source source;
  const char* locale;
  const char* currency;  // an ISO 4217 code given besides, or none
  const char* pasted;
  std::optional<long double> value;  // none: refused with the beep
};

SharedLocale SettingsOf(const PasteRow& row) {
  const std::string name = row.locale;
  LocaleSettings settings = row.source == Source::Glibc ? LocaleSettingsFor(name + ".UTF-8")
                                                        : CldrLocaleSettingsFor(name);
  if (row.currency != nullptr) settings = WithCurrency(settings, row.currency, name);
  return settings;
}

// What users paste from other programs reads under either source's
// settings: the yen as either sign, East Asian full-width digits and
// separators, and an Arabic amount laid out as the other source lays it.
TEST(GlibcLocales, PastedAmountsReadUnderEitherSourcesSettings) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  const PasteRow rows[] = {
      {"glibc's yen sign", Source::Glibc, "ja_JP", nullptr, "￥1,235", 1235},
      {"the yen sign elsewhere", Source::Glibc, "ja_JP", nullptr, "¥1,235", 1235},
      {"full width", Source::Glibc, "ja_JP", nullptr, "￥１，２３５", 1235},
      {"full width under CLDR", Source::Cldr, "ja_JP", nullptr, "１，２３５．５", 1235.5},
      {"glibc's yen sign in dollars' layout", Source::Cldr, "en_US", "JPY", "￥1,235", 1235},
      {"full-width minus and parentheses", Source::Cldr, "en_US", "JPY", "（￥1,235）", -1235},
      // What QLocale("ar_EG").toCurrencyString gives for ±1234.5, marks and all.
      {"CLDR's Arabic amount", Source::Glibc, "ar_EG", nullptr,
       "\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660\u00A0\u062C.\u0645.\u200F", 1234.5},
      {"CLDR's negative Arabic amount", Source::Glibc, "ar_EG", nullptr,
       "\u061C-\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660\u00A0\u062C.\u0645.\u200F",
       -1234.5},
      // What strfmon gives under glibc's ar_EG.
      {"glibc's Arabic amount", Source::Cldr, "ar_EG", nullptr, "ج.م. 1,234.50", 1234.5},
      {"glibc's negative Arabic amount", Source::Cldr, "ar_EG", nullptr, "ج.م.1,234.50-", -1234.5},
      {"the minus sign", Source::Cldr, "sv_SE", nullptr, "\u22121\u00A0234,50\u00A0kr", -1234.5},
      {"full-width digits badly grouped", Source::Glibc, "ja_JP", nullptr, "１，２３，４",
       std::nullopt},
      {"a symbol alone", Source::Glibc, "ja_JP", nullptr, "￥", std::nullopt},
      {"full-width letters", Source::Glibc, "ja_JP", nullptr, "１２ａｂ", std::nullopt},
      {"a trailing minus without the symbol", Source::Cldr, "ar_EG", nullptr, "1,234.50-",
       std::nullopt},
      {"marks alone", Source::Glibc, "ar_EG", nullptr, "\u200F\u061C", std::nullopt},
      {"another currency's symbol", Source::Cldr, "de_DE", nullptr, "1.234,50 ¥", std::nullopt},
  };
  TestServices services;
  TComponent root(services.Get());
  TForm& form = *new TForm(&root);
  TPellix& field = *new TPellix(&form);
  TPellix& other = *new TPellix(&form);
  field.SetParent(&form);
  other.SetParent(&form);
  for (const PasteRow& row : rows) {
    SCOPED_TRACE(row.name);
    field.SetLocale(SettingsOf(row));
    field.SetFormat(foDollar);
    field.SetValue(7);
    field.SetFocus();
    const int before = services.Beeps();
    services.clipboard.SetText(row.pasted);
    field.KeyDown(Key::V, kCtrl, {});
    other.SetFocus();
    EXPECT_EQ(services.Beeps() - before, row.value ? 0 : 1);
    EXPECT_EQ(field.Value(), row.value.value_or(7));
  }
}

// CLDR's rendering (ICU's, as a Qt program shows it) of an amount in the
// locale's currency, or nothing where ICU has no such locale.
std::optional<std::string> CldrMoney(const std::string& localeId, double value, int& decimals) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
      unum_open(UNUM_CURRENCY, nullptr, 0, localeId.c_str(), nullptr, &status), &unum_close);
  if (U_FAILURE(status)) return std::nullopt;
  decimals = unum_getAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS);
  std::array<UChar, 128> text{};
  const int32_t n =
      unum_formatDouble(format.get(), value, text.data(), text.size(), nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::u32string chars;
  for (int32_t i = 0; i < n; ++i) chars.push_back(text[static_cast<std::size_t>(i)]);
  return ToUtf8(chars);
}

// How a pasted amount reads under a locale's settings.
enum class Reading { AsShown, Refused, AsAnotherValue };

Reading ReadingOf(const std::string& text, const LocaleSettings& settings, long double value) {
  const std::optional<std::string> plain = PlainNumber(text, settings);
  if (!plain) return Reading::Refused;
  return TextToNumber(*plain, settings) == value ? Reading::AsShown : Reading::AsAnotherValue;
}

// How the two amounts of a locale read: as shown when both do, else as
// another value when one does.
struct CrossTally {
  int asShown = 0;
  int asAnotherValue = 0;
  void Add(Reading positive, Reading negative) {
    if (positive == Reading::AsShown && negative == Reading::AsShown) ++asShown;
    if (positive == Reading::AsAnotherValue || negative == Reading::AsAnotherValue) {
      ++asAnotherValue;
    }
  }
};

// Every locale's amounts as the other source writes them, read back: the
// C library's strfmon text under CLDR's settings and CLDR's text under the
// C library's, counted where both give the currency the same symbol (the
// reader takes an amount only in its own currency). Where the sources
// differ in the separators themselves ("1.234,50" against "1 234,50",
// pt_PT, fr_BE, hu_HU), the other's text is refused or, where it spells a
// number of this locale too ("Ar 1,234" under mg_MG's decimal comma), read
// as that number.
TEST(GlibcLocales, EachSourcesAmountsReadUnderTheOthersSettings) {
  if (SkipWithoutAllLocales()) GTEST_SKIP() << "needs Debian's locales-all";
  const std::vector<std::string> names = GlibcLocales();
  int sameSymbol = 0;
  CrossTally cldrRead;
  CrossTally glibcRead;
  for (const std::string& name : names) {
    const std::string id = name.substr(0, std::min(name.find('.'), name.find('@')));
    Locale locale{name,
                  LocaleHandle(newlocale(LC_ALL_MASK, name.c_str(), locale_t{}), &freelocale)};
    const LocaleSettings glibc = LocaleSettingsFor(name);
    const LocaleSettings cldr = CldrLocaleSettingsFor(id);
    int decimals = 2;
    const std::optional<std::string> negative = CldrMoney(id, -1234.5, decimals);
    const std::optional<std::string> positive = CldrMoney(id, 1234.5, decimals);
    if (!negative || !positive || glibc.sCurrency != cldr.sCurrency || glibc.sCurrency.empty()) {
      continue;
    }
    ++sameSymbol;
    // A currency without decimals shows the amount rounded to even.
    const long double shown = decimals == 0 ? 1234.0L : 1234.5L;
    cldrRead.Add(ReadingOf(*positive, glibc, shown), ReadingOf(*negative, glibc, -shown));
    glibcRead.Add(ReadingOf(locale.Money(1234.5), cldr, 1234.5L),
                  ReadingOf(locale.Money(-1234.5), cldr, -1234.5L));
  }
  std::cout << "Amounts of " << names.size() << " locales, " << sameSymbol
            << " with the same symbol in both: CLDR's read under glibc's settings "
            << cldrRead.asShown << " (" << cldrRead.asAnotherValue
            << " as another number), glibc's under CLDR's " << glibcRead.asShown << " ("
            << glibcRead.asAnotherValue << ")\n";
  EXPECT_GT(sameSymbol, 100);
}

}  // namespace
}  // namespace pellix
