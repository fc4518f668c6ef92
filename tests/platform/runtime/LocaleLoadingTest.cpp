// Reading the locale settings from the POSIX locale and from an [intl] file.
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "platform/runtime/LocaleMapping.h"
#include <pellix/LocaleLoading.h>

namespace pellix {

// Checks how locale settings are put together from three sources: the POSIX locale's categories,
// the text of an [intl] section or file, and the environment variables that choose both. Most
// tests copy a known set of settings, change what the rule under test should change, and compare
// the whole struct, so a setting touched by mistake fails as well. Tests that need a generated
// system locale skip themselves where it is absent. The environment tests change variables and the
// current settings of the process, and put the variables back through guards. This printer shows
// ten settings in failure messages; others, such as amWord and rightToLeft, do not appear there.
void PrintTo(const LocaleSettings& s, std::ostream* os) {
  *os << "{sCurrency \"" << s.sCurrency << "\", iCurrency " << s.iCurrency << ", iNegCurr "
      << s.iNegCurr << ", sThousand \"" << s.sThousand << "\", sDecimal \"" << s.sDecimal
      << "\", sDate \"" << s.sDate << "\", sShortDate \"" << s.sShortDate << "\", sTime \""
      << s.sTime << "\", s1159 \"" << s.s1159 << "\", s2359 \"" << s.s2359 << "\"}";
}

namespace {

// What glibc's en_US gives. Its date format writes the year in full, hence yyyy.
const LocaleSettings kEnUs{.sCurrency = "$",
                           .iCurrency = 0,
                           .iNegCurr = 1,
                           .sThousand = ",",
                           .sDecimal = ".",
                           .sDate = "/",
                           .sShortDate = "m/d/yyyy",
                           .sTime = ":",
                           .s1159 = "AM",
                           .s2359 = "PM"};

// What glibc's de_DE gives, which is not what CLDR gives: the year has four digits and the
// designators are empty. Layout 3 is "* $" and layout 8 is "-* $", as the pattern tables further
// down show.
const LocaleSettings kDeDe{.sCurrency = "€",
                           .iCurrency = 3,
                           .iNegCurr = 8,
                           .sThousand = ".",
                           .sDecimal = ",",
                           .sDate = ".",
                           .sShortDate = "d.m.yyyy",
                           .sTime = ":",
                           .s1159 = "",
                           .s2359 = ""};

// Differs from the defaults in every setting, so a test sees whether a rule
// kept the previous value or went back to the default.
const LocaleSettings kPrevious{.sCurrency = "kr",
                               .iCurrency = 2,
                               .iNegCurr = 5,
                               .sThousand = "'",
                               .sDecimal = ",",
                               .sDate = "-",
                               .sShortDate = "yyyy-MM-dd",
                               .sTime = ".",
                               .s1159 = "fm",
                               .s2359 = "em"};

// Tries to load the locale without switching the process to it. newlocale gives a null handle when
// the name is not installed, and a handle that was made is freed at once, so asking leaves nothing
// behind.
bool LocaleAvailable(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
  if (locale == locale_t{}) return false;
  freelocale(locale);
  return true;
}

// This has to be a macro, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would run on. The name must be a string literal,
// since it is joined to the texts beside it.
#define REQUIRE_LOCALE(name, language)                                                   \
  if (!LocaleAvailable(name))                                                            \
  GTEST_SKIP() << "locale " name " is not generated on this machine; run: localedef -i " \
               << language << " -f UTF-8 " name

// Sets or clears an environment variable for the test's lifetime and puts the
// old value back afterwards.
class ScopedEnv {
 public:
  // Copies the old value at once, because a later setenv may overwrite the memory that getenv
  // points to.
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
  }
  ~ScopedEnv() {
    // An absent variable and an empty one are different states. The optional keeps them apart, so
    // a variable that was not set is removed again and not left empty.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, perhaps after another test had set the
  // variable.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& value) { setenv(name_, value.c_str(), 1); }
  void Unset() { unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the guard. The callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the name it chose over the six X's, so it needs a string of our own that it
    // may change.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pellix-locale-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // Removes the folder with whatever the test left in it, including FIFOs and generated locales.
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& content) const {
    const auto file = path_ / name;
    // The stream is a temporary that closes at the end of this statement, so the whole content is
    // written before the path is returned. Binary mode keeps CR, LF and stray bytes as given.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// ---- The POSIX locale -----------------------------------------------------

TEST(PosixLocale, CLocalesGiveExactlyTheDefaults) {
  // The C locale's "AM" and its empty thousands separator must not leak in.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "", "xx_NOWHERE.UTF-8"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SettingsFromPosixLocale(name, name, name), LocaleSettings{});
  }
  // Null names count as no locale, like the unknown name in the list above.
  EXPECT_EQ(SettingsFromPosixLocale(nullptr, nullptr, nullptr), LocaleSettings{});
}

TEST(PosixLocale, UnitedStates) {
  REQUIRE_LOCALE("en_US.UTF-8", "en_US");
  EXPECT_EQ(SettingsFromPosixLocale("en_US.UTF-8", "en_US.UTF-8", "en_US.UTF-8"), kEnUs);
}

TEST(PosixLocale, GermanyHasEmptyDesignators) {
  REQUIRE_LOCALE("de_DE.UTF-8", "de_DE");
  EXPECT_EQ(SettingsFromPosixLocale("de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"), kDeDe);
  // The form with one name uses it for numbers, money and dates alike.
  EXPECT_EQ(LocaleSettingsFor("de_DE.UTF-8"), kDeDe);
}

// glibc records no direction: the numbers' locale's language gives it.
TEST(PosixLocale, ReadingDirectionFollowsTheLanguage) {
  // The first entry spells out std::pair because the list's type is deduced from it; the bare
  // braces after it could not give one.
  for (const auto& [name, rightToLeft] : {std::pair{"ar_EG.UTF-8", true},
                                          {"ar_SA.UTF-8", true},
                                          {"he_IL.UTF-8", true},
                                          {"fa_IR.UTF-8", true},
                                          {"ur_PK.UTF-8", true},
                                          {"en_US.UTF-8", false},
                                          {"de_DE.UTF-8", false},
                                          {"ja_JP.UTF-8", false}}) {
    // A machine with few locales checks only the rows it has. Should even ar_EG be missing, the
    // requirement after the loop reports the test as skipped.
    if (!LocaleAvailable(name)) continue;
    EXPECT_EQ(LocaleSettingsFor(name).rightToLeft, rightToLeft) << name;
  }
  REQUIRE_LOCALE("ar_EG.UTF-8", "ar_EG");
  // Only the first argument, the numbers' locale, decides the direction. Arabic money and dates
  // beside C numbers leave the settings left to right.
  EXPECT_TRUE(SettingsFromPosixLocale("ar_EG.UTF-8", "C", "C").rightToLeft);
  EXPECT_FALSE(SettingsFromPosixLocale("C", "ar_EG.UTF-8", "ar_EG.UTF-8").rightToLeft);
}

TEST(PosixLocale, EachCategoryFeedsOnlyItsOwnSettings) {
  REQUIRE_LOCALE("en_US.UTF-8", "en_US");
  REQUIRE_LOCALE("de_DE.UTF-8", "de_DE");
  LocaleSettings expected = kDeDe;
  expected.sCurrency = kEnUs.sCurrency;
  expected.iCurrency = kEnUs.iCurrency;
  expected.iNegCurr = kEnUs.iNegCurr;
  // The arguments are the locales for numbers, money and dates, in that order. With American money
  // between German numbers and dates, just the symbol and the two currency layouts may differ from
  // the German settings.
  EXPECT_EQ(SettingsFromPosixLocale("de_DE.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"), expected);

  // With C for money and dates, the German locale supplies the two number separators and
  // everything else stays at its default.
  expected = LocaleSettings{};
  expected.sThousand = kDeDe.sThousand;
  expected.sDecimal = kDeDe.sDecimal;
  EXPECT_EQ(SettingsFromPosixLocale("de_DE.UTF-8", "C", "C"), expected);
}

// A locale in a codeset other than UTF-8 stores "€" as a single byte; it must
// arrive as UTF-8. Such a locale is generated into a private directory.
TEST(PosixLocale, SingleByteCodesetArrivesAsUtf8) {
  TempDir dir;
  // The slash in the output path makes localedef write a folder there instead of adding to the
  // system's locale archive, which would need more rights. ISO-8859-15 is chosen because it holds
  // the euro sign, which ISO-8859-1 lacks.
  const std::string command = "localedef -i de_DE -f ISO-8859-15 '" +
                              (dir.Path() / "de_DE.ISO-8859-15").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "cannot generate de_DE.ISO-8859-15: needs localedef and the glibc locale "
                    "sources (Debian package locales)";
  }
  // glibc looks for locales in the folder LOCPATH names. The guard is declared after the folder,
  // so it is destroyed first and the variable stops pointing there before the folder is deleted.
  ScopedEnv locpath("LOCPATH");
  locpath.Set(dir.Path().string());
  EXPECT_EQ(SettingsFromPosixLocale("de_DE.ISO-8859-15", "de_DE.ISO-8859-15", "de_DE.ISO-8859-15"),
            kDeDe);
}

// Indexed by iCurrency, where $ stands for the symbol and * for the amount. The order is the
// meaning of the setting, so entries must not be moved: 2 is "$ *" and 3 is "* $".
constexpr std::array<std::string_view, 4> kPositivePatterns = {"$*", "*$", "$ *", "* $"};
// Indexed by iNegCurr in the same notation. For instance 1 is "-$*", 5 is "-*$" and 8 is "-* $";
// the last valid number is 10.
constexpr std::array<std::string_view, 11> kNegativePatterns = {
    "($*)", "-$*", "$-*", "$*-", "(*$)", "-*$", "*-$", "*$-", "-* $", "-$ *", "* $-"};

// pt_PT and many others give LC_NUMERIC no thousands separator; the
// monetary one stands in, so that "1,234,50" (both ",") is never made.
// da_DK's positive amounts keep the space after "kr.".
TEST(PosixLocale, EmptyNumericThousandsSeparatorAndSpaceBesideTheSign) {
  REQUIRE_LOCALE("pt_PT.UTF-8", "pt_PT");
  REQUIRE_LOCALE("da_DK.UTF-8", "da_DK");
  // Money is set to "C" here, so the dot can only come from the monetary data of the numbers' own
  // locale.
  const LocaleSettings portugal = SettingsFromPosixLocale("pt_PT.UTF-8", "C", "C");
  EXPECT_EQ(portugal.sDecimal, ",");
  EXPECT_EQ(portugal.sThousand, ".");
  const LocaleSettings denmark = SettingsFromPosixLocale("C", "da_DK.UTF-8", "C");
  // A layout number outside the table makes at() throw, which fails the test instead of reading
  // past the end.
  EXPECT_EQ(kPositivePatterns.at(static_cast<std::size_t>(denmark.iCurrency)), "$ *");
}

TEST(PosixLocale, CurrencyFormTakesTheClosestPattern) {
  struct Row {
    const char* what;
    // p_cs_precedes, p_sep_by_space, n_cs_precedes, n_sep_by_space, n_sign_posn
    PosixCurrencyForm form;
    std::string_view positive;
    std::string_view negative;
  };
  // Where no pattern fits exactly, the sign keeps its place and the space is given up. Symbol
  // first, spaced, with the sign after all would be "$ *-", which the table does not have, so
  // "$*-" is wanted; spaced parentheses likewise become "(*$)". A separation value of 2 means a
  // space beside the sign and not between symbol and amount, so it does not by itself select a
  // spaced pattern. The sixth value in the last rows places the positive sign.
  const Row rows[] = {
      {"parentheses, symbol first", {1, 0, 1, 0, 0}, "$*", "($*)"},
      {"parentheses, symbol after", {0, 0, 0, 0, 0}, "*$", "(*$)"},
      {"sign before all, symbol first", {1, 0, 1, 0, 1}, "$*", "-$*"},
      {"sign before all, symbol after", {0, 0, 0, 0, 1}, "*$", "-*$"},
      {"sign after all, symbol first", {1, 0, 1, 0, 2}, "$*", "$*-"},
      {"sign after all, symbol after", {0, 0, 0, 0, 2}, "*$", "*$-"},
      {"sign before the symbol, symbol after", {0, 0, 0, 0, 3}, "*$", "*-$"},
      {"sign before the symbol, symbol first", {1, 0, 1, 0, 3}, "$*", "-$*"},
      {"sign after the symbol, symbol first", {1, 0, 1, 0, 4}, "$*", "$-*"},
      {"sign after the symbol, symbol after", {0, 0, 0, 0, 4}, "*$", "*$-"},
      {"spaced, sign before all, symbol first", {1, 1, 1, 1, 1}, "$ *", "-$ *"},
      {"spaced, sign before all, symbol after", {0, 1, 0, 1, 1}, "* $", "-* $"},
      {"spaced, sign after all, symbol after", {0, 1, 0, 1, 2}, "* $", "* $-"},
      {"spaced, sign before the symbol, symbol first", {1, 1, 1, 1, 3}, "$ *", "-$ *"},
      {"spaced layout that only exists unspaced", {1, 1, 1, 1, 2}, "$ *", "$*-"},
      {"spaced parentheses", {0, 1, 0, 1, 0}, "* $", "(*$)"},
      {"space next to the sign only", {1, 2, 1, 2, 1}, "$*", "-$*"},
      // An empty positive sign between symbol and number leaves its space
      // there; on the far side of the symbol the space has no place.
      {"space beside an empty sign after the symbol", {1, 2, 1, 2, 4, 4}, "$ *", "$-*"},
      {"space beside an empty sign before the symbol", {0, 2, 0, 2, 3, 3}, "* $", "*-$"},
      {"space beside an empty sign before all", {1, 2, 1, 2, 1, 1}, "$*", "-$*"},
      {"space beside an empty sign after all", {0, 2, 0, 2, 2, 2}, "*$", "*$-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LocaleSettings settings;
    ApplyPosixCurrencyForm(settings, row.form);
    EXPECT_EQ(kPositivePatterns.at(static_cast<std::size_t>(settings.iCurrency)), row.positive);
    EXPECT_EQ(kNegativePatterns.at(static_cast<std::size_t>(settings.iNegCurr)), row.negative);
  }
}

TEST(PosixLocale, UnsetCurrencyFormLeavesThePatterns) {
  LocaleSettings settings = kPrevious;
  // CHAR_MAX is how localeconv says that a value is not given, so nothing here may be changed.
  ApplyPosixCurrencyForm(settings, {CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX});
  EXPECT_EQ(settings, kPrevious);

  // A negative form needs both the symbol's place and the sign's.
  ApplyPosixCurrencyForm(settings, {0, 0, 0, 0, CHAR_MAX});
  // The positive form is complete, with the symbol after the amount and no space, so it moves from
  // 2 to 1 ("*$"). The negative one lacks the sign's place and stays at 5.
  EXPECT_EQ(settings.iCurrency, 1);
  EXPECT_EQ(settings.iNegCurr, kPrevious.iNegCurr);
}

TEST(PosixLocale, DateAndTimeFormats) {
  struct Row {
    const char* dateFormat;
    const char* timeFormat;
    const char* ampmFormat;
    const char* shortDate;
    const char* dateSeparator;
    const char* timeSeparator;
  };
  // Composite codes are expanded first: %D is read as month, day and year with slashes, and %r
  // takes the third column's format. Text after the last number is dropped, so "%d.%m.%Y." ends in
  // yyyy. The date separator is the first mark found between two numbers: in "%d.%b.%Y/%m" the
  // dots stand beside a written month and do not count, so it is the slash. "%d%%%m" holds a
  // literal percent sign, which does count. A format without any number leaves the setting alone.
  const Row rows[] = {
      {"%m/%d/%y", "%H:%M:%S", "", "m/d/yy", "/", ":"},
      {"%d.%m.%Y", "%T", "", "d.m.yyyy", ".", ":"},
      {"%Y-%m-%d", "%H.%M.%S", "", "yyyy-m-d", "-", "."},
      {"%D", "%R", "", "m/d/yy", "/", ":"},
      {"%F", "%r", "%I.%M.%S %p", "yyyy-m-d", "-", "."},
      {"%-d/%-m/%y", "%l:%M:%S %p", "", "d/m/yy", "/", ":"},
      {"%Oy/%Om/%Od", "%OH:%OM:%OS", "", "yy/m/d", "/", ":"},
      {"%d.%m.%Y.", "%Z %I:%M:%S %p", "", "d.m.yyyy", ".", ":"},
      // Spaces, words and units are never separators: the readers skip
      // spaces, and nobody types 年 between the numbers.
      {"%A %d %b %Y", "kl. %H.%M %z", "", "d m yyyy", "-", "."},
      {"%Y年%m月%d日", "%H時%M分%S秒", "", "yyyy年m月d", "-", "."},
      {"%Y년 %m월 %d일", "%H시 %M분 %S초", "", "yyyy년 m월 d", "-", "."},
      {"%d. %m. %y", "%H h %M", "", "d. m. yy", ".", "."},
      // Only what stands between two numbers separates them: ", " after a
      // written month does not.
      {"%A, %d %B, %Y", "%H%M h", "", "d m, yyyy", "-", "."},
      {"%d %b, %Y", "%H:%M", "", "d m, yyyy", "-", ":"},
      {"%d.%b.%Y/%m", "%H:%M", "", "d.m.yyyy/m", "/", ":"},
      {"%d %m/%Y", "%H %M:%S", "", "d m/yyyy", "/", ":"},
      // An era year is written in full.
      {"%d/%m/%Ey", "%H:%M:%S", "", "d/m/yyyy", "/", ":"},
      {"%d%%%m", "%H%M", "", "d%m", "%", "."},
      {"%Y%m%d", "%p", "", "yyyymd", "-", "."},
      {"%A", "", "", "yyyy-MM-dd", "-", "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dateFormat);
    // The earlier settings have "-" and "." as date and time separators. A row that expects these
    // for a format with no usable mark is checking that they were kept.
    LocaleSettings expected = kPrevious;
    expected.sShortDate = row.shortDate;
    expected.sDate = row.dateSeparator;
    expected.sTime = row.timeSeparator;
    LocaleSettings settings = kPrevious;
    ApplyPosixTimeFormats(settings, row.dateFormat, row.timeFormat, row.ampmFormat);
    EXPECT_EQ(settings, expected);
  }
}

// ---- The [intl] section ---------------------------------------------------

TEST(IntlSection, ReadingRules) {
  // A row states only what its text changes. The function is applied to a copy of the earlier
  // settings, so all else is expected to stay.
  struct Row {
    const char* what;
    std::string ini;
    std::function<void(LocaleSettings&)> change;
  };
  const Row rows[] = {
      {"a missing key keeps the previous value", "[intl]\nsCurrency=$\n",
       [](LocaleSettings& s) { s.sCurrency = "$"; }},
      {"an empty one-character value gives the default", "[intl]\nsDecimal=\nsTime=\n",
       [](LocaleSettings& s) {
         // The earlier settings hold "," and "." here, so these values show a return to the
         // default and not a line that was ignored.
         s.sDecimal = ".";
         s.sTime = ":";
       }},
      {"an empty text value is a value", "[intl]\nsCurrency=\ns1159=\ns2359=\nsShortDate=\n",
       [](LocaleSettings& s) { s.sCurrency = s.s1159 = s.s2359 = s.sShortDate = ""; }},
      {"a one-character setting takes the first character", "[intl]\nsThousand=.,\nsDate=//\n",
       [](LocaleSettings& s) {
         // What follows the first character is dropped without refusing the line.
         s.sThousand = ".";
         s.sDate = "/";
       }},
      {"the first character may be multibyte", "[intl]\nsThousand=\u202F.\nsDate=年月\n",
       [](LocaleSettings& s) {
         // U+202F takes three bytes in UTF-8. Taking the first byte alone would leave broken text.
         s.sThousand = "\u202F";
         s.sDate = "年";
       }},
      {"Unicode symbols and designators", "[intl]\nsCurrency=zł\ns1159=午前\ns2359=午後\n",
       [](LocaleSettings& s) {
         s.sCurrency = "zł";
         s.s1159 = "午前";
         s.s2359 = "午後";
       }},
      // A designator cut short is kept whole as well, to be read in full.
      {"texts are cut to 7 and 15 characters",
       "[intl]\nsCurrency=€€€€€€€€€\ns1159=午前午前午前午前\ns2359=abcdefghij\n"
       "sShortDate=dd.MM.yyyy年MM月dd日\n",
       [](LocaleSettings& s) {
         // The limit counts characters and not bytes: seven euro signs are 21 bytes.
         s.sCurrency = "€€€€€€€";
         s.s1159 = "午前午前午前午";
         // The text has eight characters. The setting loses the last one, while this field keeps
         // all eight.
         s.amWord = "午前午前午前午前";
         s.s2359 = "abcdefg";
         s.pmWord = "abcdefghij";
         // Fifteen characters: ten for dd.MM.yyyy, then 年, MM, 月 and a single d.
         s.sShortDate = "dd.MM.yyyy年MM月d";
       }},
      // Never inside a letter with its marks: the seventh character of
      // पूर्वाह्न is the ह of the conjunct ह्न.
      {"texts are cut between whole letters",
       "[intl]\ns1159=पूर्वाह्न\nsCurrency=e\u0301e\u0301e\u0301e\u0301\n",
       [](LocaleSettings& s) {
         // Six characters remain, because a cut after the seventh would split the conjunct that
         // begins there.
         s.s1159 = "पूर्वा";
         s.amWord = "पूर्वाह्न";
         // Each letter here is an e and a combining accent. Seven characters would end in a bare
         // e, so three whole letters, six characters, are kept.
         s.sCurrency = "e\u0301e\u0301e\u0301";
       }},
      {"pattern numbers in range", "[intl]\niCurrency=1\niNegCurr=10\n",
       [](LocaleSettings& s) {
         s.iCurrency = 1;
         s.iNegCurr = 10;
       }},
      {"pattern numbers keep their low byte", "[intl]\niCurrency=259\niNegCurr=259\n",
       [](LocaleSettings& s) {
         // 259 is 256 + 3, so its low byte is 3.
         s.iCurrency = 3;
         s.iNegCurr = 3;
       }},
      {"a pattern number above the last acts as the last", "[intl]\niCurrency=4\niNegCurr=255\n",
       [](LocaleSettings& s) {
         // 4 is one past the last positive layout and becomes 3; 255 is past the last negative one
         // and becomes 10.
         s.iCurrency = 3;
         s.iNegCurr = 10;
       }},
      {"the low byte of a long number", "[intl]\niCurrency=256\niNegCurr=99999999999999999999992\n",
       [](LocaleSettings& s) {
         // 256 has a low byte of 0. The long number does not fit in 64 bits; it is 8 less than a
         // power of ten that 256 divides, so its low byte is 248, which then acts as the last
         // pattern, 10.
         s.iCurrency = 0;
         s.iNegCurr = 10;
       }},
      {"leading digits are read", "[intl]\niCurrency=2x\niNegCurr=+7 \n",
       [](LocaleSettings& s) {
         // Reading stops at the first character that is no digit, and a leading plus sign is
         // allowed.
         s.iCurrency = 2;
         s.iNegCurr = 7;
       }},
      {"negative and non-numeric pattern numbers give 0", "[intl]\niCurrency=-1\niNegCurr=abc\n",
       [](LocaleSettings& s) {
         // -1 is not wrapped to 255, which would have acted as the last pattern.
         s.iCurrency = 0;
         s.iNegCurr = 0;
       }},
      {"spaces around names and values are trimmed", "[intl]\n  sTime \t=  :  \n\tsDate= / \n",
       [](LocaleSettings& s) {
         s.sTime = ":";
         s.sDate = "/";
       }},
      {"quotes keep spaces", "[intl]\ns2359=\" \"\nsCurrency=' kr '\ns1159=\"\"\n",
       [](LocaleSettings& s) {
         // Trimming happens outside the quotes, and then one matching pair, double or single, is
         // taken off. Spaces inside the pair survive.
         s.s2359 = " ";
         s.sCurrency = " kr ";
         s.s1159 = "";
       }},
      // A digit or a space as a separator would change every number read
      // back; the line is refused and a later one may still set the key.
      {"digits and spaces are refused as separators",
       "[intl]\nsDecimal=5\nsThousand=\" \"\nsThousand=0.\nsDecimal=\" ,\"\nsDecimal=\xC2\xB7\n",
       [](LocaleSettings& s) { s.sDecimal = "\xC2\xB7"; }},
      {"a separator holding a digit anywhere is refused", "[intl]\nsThousand=\u202F5\n",
       [](LocaleSettings&) {}},
      {"a format character skips the line, and a later one may set the key",
       "[intl]\nsDecimal=\u202E,\nsCurrency=\u200Bkr\nsDecimal=\u066B\n",
       [](LocaleSettings& s) { s.sDecimal = "\u066B"; }},
      {"a thousands separator equal to the decimal one gives way to the previous one",
       "[intl]\nsThousand=.\nsDecimal=.\n", [](LocaleSettings& s) { s.sDecimal = "."; }},
      {"and to none when the previous one equals the decimal one too", "[intl]\nsDecimal='\n",
       [](LocaleSettings& s) {
         // The earlier thousands separator is also an apostrophe. Keeping both would make grouped
         // numbers ambiguous, and with no other value to go back to, grouping loses its mark.
         s.sDecimal = "'";
         s.sThousand = "";
       }},
      {"unpaired quotes are part of the value", "[intl]\nsCurrency=\"kr\ns2359='\n",
       [](LocaleSettings& s) {
         // A single quote character on its own is not a pair, so it is the value itself.
         s.sCurrency = "\"kr";
         s.s2359 = "'";
       }},
      {"a value may hold =", "[intl]\nsCurrency==x=\n",
       [](LocaleSettings& s) { s.sCurrency = "=x="; }},
      {"names and sections ignore case", "[INTL]\nSCURRENCY=$\nsshortdate=M/d/yy\nInegcurr=4\n",
       [](LocaleSettings& s) {
         s.sCurrency = "$";
         s.sShortDate = "M/d/yy";
         s.iNegCurr = 4;
       }},
      {"other sections and lines before any section are ignored",
       "sDate=1\n[windows]\nsDate=2\n[ intl ]\nsTime=:\n[intl2]\nsDecimal=3\n[intl]x\nsDate=/\n",
       [](LocaleSettings& s) {
         // Spaces inside the brackets and text after the closing one do not matter, so both "[
         // intl ]" and "[intl]x" open the section. "[intl2]" is another name and closes it.
         s.sTime = ":";
         s.sDate = "/";
       }},
      {"an unclosed header ends the section", "[intl]\nsTime=:\n[intl\nsDate=/\n",
       [](LocaleSettings& s) { s.sTime = ":"; }},
      {"the first occurrence of a key wins", "[intl]\nsDate=/\nsdate=.\n[intl]\nSDATE=:\n",
       [](LocaleSettings& s) { s.sDate = "/"; }},
      {"comment lines and lines without = are skipped", "[intl]\n;sDate=/\nsTime\n=:\nsDecimal=.\n",
       [](LocaleSettings& s) { s.sDecimal = "."; }},
      {"malformed UTF-8 and control characters skip the line",
       std::string("[intl]\nsCurrency=\xFF\nsDate=a\x01\ns1159=\xE5\x8D\nsTime=\x7F\n") +
           std::string("sThousand=\0x\n", 13) + "sDecimal=.\n",
       [](LocaleSettings& s) { s.sDecimal = "."; }},
      {"CRLF and CR line ends", "[intl]\r\nsDate=/\r\nsTime=:\rsDecimal=.\r\n",
       [](LocaleSettings& s) {
         // A CR alone ends a line too, so sTime and sDecimal are two settings here.
         s.sDate = "/";
         s.sTime = ":";
         s.sDecimal = ".";
       }},
      {"a byte order mark before the first section", "\xEF\xBB\xBF[intl]\nsDate=/\n",
       [](LocaleSettings& s) { s.sDate = "/"; }},
      {"no final line end", "[intl]\nsDate=/", [](LocaleSettings& s) { s.sDate = "/"; }},
      {"empty text", "", [](LocaleSettings&) {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LocaleSettings expected = kPrevious;
    row.change(expected);
    LocaleSettings settings = kPrevious;
    ApplyIntlSection(settings, row.ini);
    // The whole struct is compared, so a row also fails when its text changes a setting it does
    // not mention.
    EXPECT_EQ(settings, expected);
  }
}

// An administrator learns which lines were skipped and why, by number and
// key: a value that is itself a bidirectional control is not written out.
TEST(IntlSection, TellsWhichLinesItSkipsAndWhy) {
  const std::string ini =
      "; settings\r\n[intl]\r\nsDecimal=\u202E\r\nsthousand=\u0663\r\nsDate=/\r\n"
      "iNegCurr=\x01\r\n[other]\r\nsDecimal=5\r\n[intl]\r\nsCurrency=US$1\rnoKey=\u202E\r\n"
      "sTime=\xFF\n";
  std::vector<std::string> refused;
  LocaleSettings settings = kPrevious;
  ApplyIntlSection(settings, ini, &refused);
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "line 3: sDecimal holds the format character U+202E",
                         "line 4: sThousand holds the digit U+0663",
                         "line 6: iNegCurr is not UTF-8 or holds a control character",
                         "line 10: sCurrency holds the digit U+0031",
                         "line 12: sTime is not UTF-8",
                     }));
  // The refused lines leave the earlier values in place; sDate is the one good line.
  LocaleSettings expected = kPrevious;
  expected.sDate = "/";
  EXPECT_EQ(settings, expected);
}

TEST(IntlSection, BinaryJunkChangesNothingAndLaterLinesStillRead) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20240229);
  std::string junk(256 * 1024, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xFF);

  LocaleSettings settings = kPrevious;
  // Without a section header in front, the junk counts as lines outside any section.
  ApplyIntlSection(settings, junk);
  EXPECT_EQ(settings, kPrevious);

  // Now the junk stands inside the section, where its lines are looked at as settings. It must
  // neither set anything nor keep the reader from finding the next header.
  ApplyIntlSection(settings, "[intl]\n" + junk + "\n[intl]\nsDate=/\n");
  LocaleSettings expected = kPrevious;
  expected.sDate = "/";
  EXPECT_EQ(settings, expected);
}

TEST(IntlFile, ReadsOnlyTheFirst64KiBAndDropsTheLineCutThere) {
  TempDir dir;
  const std::string head = "[intl]\nsDate=/\n";
  const std::string cut = "sCurrency=EU";  // "RO" falls beyond the limit
  const std::size_t filler = 64 * 1024 - head.size() - cut.size();
  const std::string text =
      head + ";" + std::string(filler - 2, 'x') + "\n" + cut + "RO\nsDecimal=.\n";
  const std::string path = dir.Write("big.ini", text);

  LocaleSettings settings = kPrevious;
  // A file that is too long is still read up to the limit, and that is no error.
  EXPECT_EQ(ApplyIntlFile(settings, path), "");
  // The currency stays "kr" and does not become the half-read "EU". The decimal separator stays
  // "," because its line lies wholly beyond the limit.
  LocaleSettings expected = kPrevious;
  expected.sDate = "/";
  EXPECT_EQ(settings, expected);
}

TEST(IntlFile, UnreadablePathsChangeNothingAndSayWhy) {
  TempDir dir;
  const std::string fifo = (dir.Path() / "fifo").string();
  // Stops the test at once if the FIFO cannot be made, since its row would then report a missing
  // file.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* error;
  } rows[] = {
      {(dir.Path() / "missing.ini").string(), "does not exist"},
      {dir.Path().string(), "is a folder"},
      // Opening a FIFO for reading would wait for a writer forever.
      {fifo, "is a FIFO"},
      {"/dev/zero", "is a device"},
      {"", "does not exist"},
  };
  // Reading /dev/zero would never reach an end, just as the FIFO would never start, so the answer
  // must come from the kind of file and not from its content. An empty path counts as a missing
  // file.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    LocaleSettings settings;
    EXPECT_EQ(ApplyIntlFile(settings, row.path), row.error);
    EXPECT_EQ(settings, LocaleSettings{});
  }
}

// ---- The environment ------------------------------------------------------

// Clears every variable the start-up reads, so the test alone decides them.
class EnvironmentTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so each guard has already saved the caller's
  // value when it is cleared here.
  EnvironmentTest() {
    for (ScopedEnv* variable : {&lcAll, &lcNumeric, &lcMonetary, &lcTime, &lang, &intl}) {
      variable->Unset();
    }
  }

  ScopedEnv lcAll{"LC_ALL"};
  ScopedEnv lcNumeric{"LC_NUMERIC"};
  ScopedEnv lcMonetary{"LC_MONETARY"};
  ScopedEnv lcTime{"LC_TIME"};
  ScopedEnv lang{"LANG"};
  ScopedEnv intl{"PELLIX_INTL"};
  TempDir dir;
};

TEST_F(EnvironmentTest, NothingSetGivesTheDefaults) {
  EXPECT_EQ(SettingsFromEnvironment(), LocaleSettings{});
}

TEST_F(EnvironmentTest, CategoryVariablesOverrideLangAndLcAllOverridesBoth) {
  REQUIRE_LOCALE("en_US.UTF-8", "en_US");
  REQUIRE_LOCALE("de_DE.UTF-8", "de_DE");
  // LANG makes everything German, LC_MONETARY then replaces the money settings, and the empty
  // LC_ALL takes no part. What remains is German with the American symbol and layouts.
  lang.Set("de_DE.UTF-8");
  lcMonetary.Set("en_US.UTF-8");
  lcAll.Set("");  // set but empty counts as unset
  LocaleSettings expected = kDeDe;
  expected.sCurrency = kEnUs.sCurrency;
  expected.iCurrency = kEnUs.iCurrency;
  expected.iNegCurr = kEnUs.iNegCurr;
  EXPECT_EQ(SettingsFromEnvironment(), expected);

  // Once LC_ALL has a value it wins over both, and "C" means the defaults.
  lcAll.Set("C");
  EXPECT_EQ(SettingsFromEnvironment(), LocaleSettings{});
}

TEST_F(EnvironmentTest, IntlFileOverridesTheLocale) {
  REQUIRE_LOCALE("de_DE.UTF-8", "de_DE");
  lang.Set("de_DE.UTF-8");
  // The file is applied on top of the locale: its two keys change and the other German settings
  // stay.
  intl.Set(dir.Write("intl.ini", "[intl]\nsCurrency=zł\ns1159=AM\n"));
  LocaleSettings expected = kDeDe;
  expected.sCurrency = "zł";
  expected.s1159 = "AM";
  EXPECT_EQ(SettingsFromEnvironment(), expected);

  // A file that cannot be read costs only its own settings; the locale's still apply.
  intl.Set((dir.Path() / "missing.ini").string());
  EXPECT_EQ(SettingsFromEnvironment(), kDeDe);
}

// An administrator learns which file was not read and why, once, and the
// program goes on with the environment's settings.
TEST_F(EnvironmentTest, ASettingsFileNotReadIsToldOnceOnStandardError) {
  REQUIRE_LOCALE("de_DE.UTF-8", "de_DE");
  lang.Set("de_DE.UTF-8");
  const std::string fifo = (dir.Path() / "intl.fifo").string();
  // Without the FIFO its row would be told as missing, so the test stops here if it cannot be
  // made.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } rows[] = {
      {(dir.Path() / "missing.ini").string(), "does not exist"},
      {fifo, "is a FIFO"},
      {dir.Path().string(), "is a folder"},
      {"/dev/null", "is a device"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    intl.Set(row.path);
    // Loading replaces the settings that CurrentLocale returns, which outlast a pass of the loop,
    // so each pass has a guard of its own.
    const ScopedLocale restore(LocaleSettings{});
    // Only one capture of standard error can be open at a time, so it is closed by fetching the
    // text before the next pass starts another. The checks come after that, so their own messages
    // are not swallowed.
    testing::internal::CaptureStderr();
    LoadLocaleSettings();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CurrentLocale(), kDeDe);
    // One line end means one message, whatever the reason was.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(row.path + " named by PELLIX_INTL " + row.reason), std::string::npos)
        << told;
    EXPECT_NE(told.find("the settings of the environment's locale are used"), std::string::npos)
        << told;
  }

  // A file that is read is not mentioned, and neither is a variable unset.
  intl.Set(dir.Write("intl.ini", "[intl]\nsCurrency=zl\n"));
  // The first pass loads the readable file, the second has no file named at all. Both must stay
  // silent.
  for (int unset = 0; unset < 2; ++unset) {
    if (unset == 1) intl.Unset();
    const ScopedLocale restore(LocaleSettings{});
    testing::internal::CaptureStderr();
    LoadLocaleSettings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST_F(EnvironmentTest, SkippedLinesAreToldAFewAtMost) {
  std::string ini = "[intl]\nsCurrency=kr\n";
  for (int i = 0; i < 25; ++i) ini += "sDecimal=\u200B\n";
  intl.Set(dir.Write("intl.ini", ini));
  const ScopedLocale restore(LocaleSettings{});
  testing::internal::CaptureStderr();
  LoadLocaleSettings();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CurrentLocale().sCurrency, "kr");
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 11) << told;
  EXPECT_NE(told.find(dir.Path().string() + "/intl.ini named by PELLIX_INTL, line 3: sDecimal "
                                            "holds the format character U+200B; the line is "
                                            "skipped\n"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("line 12: sDecimal"), std::string::npos) << told;
  EXPECT_EQ(told.find("line 13: sDecimal"), std::string::npos) << told;
  EXPECT_NE(told.find("named by PELLIX_INTL: 15 more lines are skipped\n"), std::string::npos)
      << told;
}

TEST_F(EnvironmentTest, LoadingInstallsTheSettings) {
  intl.Set(dir.Write("intl.ini", "[intl]\nsCurrency=€\niNegCurr=8\n"));
  const ScopedLocale restore(LocaleSettings{});
  LoadLocaleSettings();
  // No locale variable is set, so everything but the file's two keys is at its default.
  LocaleSettings expected;
  expected.sCurrency = "€";
  expected.iNegCurr = 8;
  EXPECT_EQ(CurrentLocale(), expected);
}

}  // namespace
}  // namespace pellix
