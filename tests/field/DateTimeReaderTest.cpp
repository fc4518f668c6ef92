// Reading dates and times under several locales, clocks and lengths of text.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Utf8.h"
#include <pellix/Clock.h>
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// A text and the number the reader must give for it. For dates that is a day number, where 1 is
// the first of January of year 1; for times it is a fraction of a day. An expected 0 marks a text
// that is refused, or midnight among the times.
struct Case {
  std::string text;
  double expected;
};

// The parameters follow the order date first, then time, so a date test can leave out the last
// three and get a colon with am and pm. Passing empty strings for am and pm is different from
// leaving them out: it gives a locale that has no designators of its own.
LocaleSettings Settings(std::string date_separator, std::string short_date,
                        std::string time_separator = ":", std::string am = "am",
                        std::string pm = "pm") {
  // Fields not set below keep what LocaleSettings gives them, so a test that needs another one,
  // such as eraYearOffset, sets it on the returned value.
  LocaleSettings s;
  s.sDate = std::move(date_separator);
  s.sShortDate = std::move(short_date);
  s.sTime = std::move(time_separator);
  s.s1159 = std::move(am);
  s.s2359 = std::move(pm);
  return s;
}

const LocaleSettings kUs = Settings("/", "m/d/yy");

// The seconds since midnight over the 86400 of a day: 10:30 is 37800 / 86400 = 0.4375, and 22:30
// is 81000 / 86400 = 0.9375. The sum is made in whole numbers and divided once, so that rounding
// happens in one place only. The hour is on the 24-hour clock, so 1:00 pm is written At(13, 0).
double At(int h, int mi, int s = 0) { return (h * 3600 + mi * 60 + s) / 86400.0; }

// Runs tables of texts through the two readers. The table helpers hand the locale to the reader
// with each call, so they need no installed locale; tests about the installed settings make a
// ScopedLocale and call the readers without that argument.
class DateTimeReader : public testing::Test {
 protected:
  void ExpectDates(const SharedLocale& locale, const std::vector<Case>& cases) {
    // EXPECT_EQ compares doubles exactly, with no tolerance, so the reader must arrive at the very
    // same value. A failure is reported at the same source line for every row, which is why the
    // message carries the text, in quotes so that leading and trailing spaces show. The loop goes
    // on after a failure and reports every bad row.
    for (const Case& c : cases)
      EXPECT_EQ(DateFromText(c.text, clock_, locale), c.expected) << '"' << c.text << '"';
  }
  void ExpectTimes(const SharedLocale& locale, const std::vector<Case>& cases) {
    for (const Case& c : cases)
      EXPECT_EQ(TimeFromText(c.text, locale), c.expected) << '"' << c.text << '"';
  }

  // Supplies the year for dates typed without one, so "2/3" gives the same day whatever today is.
  // The tables that expect k3Feb1997 for such texts depend on 1997 here. Each test gets a fresh
  // fixture, so a SetYear in one does not reach another.
  FixedClock clock_{1997};
};

// The 1996 years before 1997 have 1996 * 365 + 484 leap days = 729024 days, and the third of
// February is day 34 of its year: 729024 + 34 = 729058.
constexpr double k3Feb1997 = 729058;
// The same digits, 2 and 3, read in the other order: day 61 of 1997, so 729024 + 61 = 729085. The
// 27 days between the two constants are what tells a day-first reading from a month-first one.
constexpr double k2Mar1997 = 729085;

TEST_F(DateTimeReader, MonthFirstDates) {
  // Two-digit years count from 1900: "1/1/0" is 693596, the first day of 1900, and "1/1/99" is in
  // 1999. Three digits are taken as they stand, so "1/1/100" is in the year 100. Leading zeros and
  // the number of digits do not matter as long as the value fits. February 29 follows the
  // Gregorian rule, so it exists in 2000 but not in 1900, and "2/29" alone fails because the clock
  // says 1997.
  ExpectDates(kUs, {
                       {"02/03/97", k3Feb1997},
                       {"2/3/97", k3Feb1997},
                       {" 2 / 3 / 97 ", k3Feb1997},
                       {"00002/03/97", k3Feb1997},
                       {"2/3", k3Feb1997},
                       {"02/03/1997", k3Feb1997},
                       {"2/29/96", 728718},
                       {"2/29/2000", 730179},
                       {"1/1/0", 693596},
                       {"1/1/99", 729755},
                       {"1/1/100", 36160},
                       {"1/1/0001", 693961},  // a year below 100 is a two-digit year however typed
                       {"12/31/9999", 3652059},
                       // Not dates.
                       {"", 0},
                       {"  /  /  ", 0},
                       {"02/03/", 0},
                       {"02/03/1997x", 0},
                       {"2/3/97 10:30", 0},
                       {"12345/1/1", 0},
                       {"65538/3/97", 0},  // read whole, it would wrap to month 2 in 16 bits
                       {"2/30/97", 0},
                       {"2/29/1900", 0},
                       {"2/29", 0},
                       {"1/1/10000", 0},
                       {"13/01/97", 0},
                       {"0/1/97", 0},
                       {"/3/97", 0},
                       {"2/3/97/", 0},
                       {"2-3-97", 0},
                       {"2\t/3/97", 0},      // only spaces are skipped
                       {"2/3/97\u00A0", 0},  // a no-break space is not a space
                       {"\u00B2/3/97", 0},   // a superscript is no decimal digit
                       {"2/3/97\xFF", 0},
                       {std::string("2/3/97\0", 7), 0},
                   });
}

TEST_F(DateTimeReader, DatesWithoutAYearTakeTheClocksYear) {
  // The calls below pass no locale, so they read with the one installed here until the end of the
  // test.
  ScopedLocale locale(kUs);
  clock_.SetYear(1996);
  // The day exists only because the clock now says 1996, a leap year. With the fixture's 1997 the
  // same text gives 0.
  EXPECT_EQ(DateFromText("2/29", clock_), 728718);
  clock_.SetYear(2024);
  EXPECT_EQ(DateFromText("2/3", clock_), EncodeDay(2024, 2, 3));
  // A typed year wins over the clock, which still says 2024.
  EXPECT_EQ(DateFromText("2/3/97", clock_), k3Feb1997);
  // Year 0 must make a date without a year unreadable, not turn into 1900 as a typed "0" does.
  clock_.SetYear(0);  // a clock that cannot tell the year
  EXPECT_EQ(DateFromText("2/3", clock_), 0);
}

TEST_F(DateTimeReader, DayFirstDates) {
  // The order of the pattern is binding. "12/31/97" would be a date month first, but here it asks
  // for month 31 and gives 0; the reader does not try another order.
  ExpectDates(Settings("/", "dd/MM/yy"), {
                                             {"3/2/97", k3Feb1997},
                                             {"3/2", k3Feb1997},
                                             {"2/3/97", k2Mar1997},
                                             {"31/12/9999", 3652059},
                                             {"12/31/97", 0},
                                         });
  // Neither the case of the pattern's letters nor how many there are changes the reading: only the
  // order of day, month and year counts.
  ExpectDates(Settings("/", "DD/mm/YYYY"), {{"3/2/1997", k3Feb1997}});
}

TEST_F(DateTimeReader, YearFirstDates) {
  // Three numbers start with the year, and two are what remains of the pattern once the year is
  // dropped. That is why "2/3" is a date while "2/3/97" is not.
  ExpectDates(Settings("/", "yy/MM/dd"), {
                                             {"97/2/3", k3Feb1997},
                                             {"1997/02/03", k3Feb1997},
                                             {"2/3", k3Feb1997},  // without a year: month, then day
                                             {"2/3/97", 0},       // year 1902, month 3, day 97
                                         });
}

TEST_F(DateTimeReader, YearDayMonthDates) {
  // Day before month after the year, so "1997.3.2" is the third of February and "1997.2.3" the
  // second of March. An order guessed from the year's place alone would swap them.
  ExpectDates(Settings(".", "yyyy.d.m"), {
                                             {"1997.3.2", k3Feb1997},
                                             {"3.2", k3Feb1997},  // without a year: day, then month
                                             {"1997.2.3", k2Mar1997},
                                         });
}

// A year typed in an era is its Gregorian year less the era's offset; two
// digits name the era's 2500s.
TEST_F(DateTimeReader, EraYears) {
  LocaleSettings buddhist = Settings("/", "d/m/yyyy");
  buddhist.eraYearOffset = 543;
  // 2540 - 543 = 1997, and "40" is first completed to 2540, then lowered in the same way. The
  // clock's 1997 must not be lowered, or "3/2" would land in 1454. "3/2/543" comes to year 0,
  // which has no day number.
  ExpectDates(buddhist, {
                            {"3/2/2540", k3Feb1997},
                            {"3/2/40", k3Feb1997},
                            {"3/2", k3Feb1997},  // the clock's year is Gregorian
                            {"3/2/543", 0},
                        });
}

// What the reader takes from the settings must be the settings installed
// now, not those of an earlier install.
TEST_F(DateTimeReader, ReadsWithTheSettingsInstalledNow) {
  // The scopes below nest, and each ScopedLocale brings back the settings before it when its block
  // ends. The checks after each closing brace repeat texts from the outer locale, so a reader that
  // kept a pattern or separator from the inner one would fail there.
  ScopedLocale us(kUs);
  {
    ScopedLocale german(Settings(".", "dd.MM.yyyy", "-", "", ""));
    EXPECT_EQ(DateFromText("3.2.97", clock_), k3Feb1997);
    EXPECT_EQ(DateFromText("3/2/97", clock_), 0);
    EXPECT_EQ(TimeFromText("10-30"), 0.4375);
    {
      // Every setting that matters differs from the enclosing locale: the order, both separators
      // and the designators. A single stale one is enough to fail one of the two lines below.
      ScopedLocale iso(Settings("-", "yyyy-MM-dd", ".", "am", "pm"));
      EXPECT_EQ(DateFromText("1997-2-3", clock_), k3Feb1997);
      EXPECT_EQ(TimeFromText("10.30 pm"), 0.9375);
    }
    // Back under the German settings: dots separate dates again, and no longer times, so "10.30"
    // now gives 0.
    EXPECT_EQ(DateFromText("3.2.97", clock_), k3Feb1997);
    EXPECT_EQ(TimeFromText("10.30"), 0);
  }
  EXPECT_EQ(DateFromText("2/3/97", clock_), k3Feb1997);
  EXPECT_EQ(TimeFromText("10:30"), 0.4375);
  // The hyphen separated times only while the German settings were installed, so the text that
  // gave 0.4375 above is refused here.
  EXPECT_EQ(TimeFromText("10-30"), 0);
}

TEST_F(DateTimeReader, APatternWithoutDateLettersReadsMonthFirst) {
  // An empty pattern names no order at all. The expected day is February 3; read day first, the
  // text would give 729085 instead.
  ExpectDates(Settings("/", ""), {{"2/3/97", k3Feb1997}});
  ExpectDates(Settings("/", "#/#/#"), {{"2/3/97", k3Feb1997}});
}

TEST_F(DateTimeReader, OnlyTheLocalesDateSeparatorSeparates) {
  // The slash is refused even though the numbers and their order would fit. Spaces may stand on
  // either side of a separator and at both ends.
  ExpectDates(Settings(".", "d.m.yyyy"), {
                                             {"3.2.1997", k3Feb1997},
                                             {" 3 . 2 . 97 ", k3Feb1997},
                                             {"3.2", k3Feb1997},
                                             {"3/2/1997", 0},
                                         });
  // A separator of several bytes is still one character.
  ExpectDates(Settings("\xEF\xBC\x8F",
                       "yyyy\xEF\xBC\x8FM\xEF\xBC\x8F"
                       "d"),
              {
                  {"1997\xEF\xBC\x8F"
                   "2\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {" 97 \xEF\xBC\x8F 2 \xEF\xBC\x8F 3 ", k3Feb1997},
                  {"2\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"1997/2/3", 0},
                  {"1997\xEF\xBC"
                   "2\xEF\xBC"
                   "3",
                   0},  // the separator cut short
              });
  // Texts of every short length, the separator's bytes at every place, so
  // that none is taken for plain ASCII and compared byte by byte.
  ExpectDates(Settings("\xEF\xBC\x8F",
                       "yyyy\xEF\xBC\x8FM\xEF\xBC\x8F"
                       "d"),
              {
                  {"2\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"02\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"2\xEF\xBC\x8F"
                   "03",
                   k3Feb1997},
                  {"002\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"02\xEF\xBC\x8F"
                   "03",
                   k3Feb1997},
                  {"2\xEF\xBC\x8F"
                   "003",
                   k3Feb1997},
                  {"0002\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"2\xEF\xBC\x8F"
                   "0003",
                   k3Feb1997},
                  {"2\xEF\xBC\x8F"
                   "3   ",
                   k3Feb1997},
                  {"   2\xEF\xBC\x8F"
                   "3",
                   k3Feb1997},
                  {"2/3", 0},
                  {"2/3\xFF", 0},
                  {"\xFF"
                   "2/3",
                   0},
                  {"2\xFF/3", 0},
              });
}

TEST_F(DateTimeReader, Times) {
  // With a designator the hour must be 1 to 12, and 12 counts as 0 before pm adds 12 hours: "12:30
  // AM" is 0:30, "12:00 PM" is 0.5. Without one, hours run from 0 to 23. So "13:00 PM" and "0:30
  // AM" fail while "23:59:59" passes. A designator may be cut short, or carry dots and spaces, but
  // a lone dot is no designator, and letters beyond the word, as in "amp", spoil the text.
  ExpectTimes(kUs, {
                       {"10:30", 0.4375},
                       {"10:30:15", At(10, 30, 15)},
                       {"10:30 PM", 0.9375},
                       {"10:30pm", 0.9375},
                       {"10:30 Am", 0.4375},
                       {" 10 : 30 : 15 pm ", At(22, 30, 15)},
                       {"0010:0030", 0.4375},
                       {"12:00 PM", 0.5},
                       {"12:30 AM", At(0, 30)},
                       {"1:00 pm", At(13, 0)},
                       {"23:59:59", At(23, 59, 59)},
                       {"1:5", At(1, 5)},
                       {"10:25 ", At(10, 25)},
                       // The start of a designator, as the mask's one letter keeps it.
                       {"10:25a", At(10, 25)},
                       {"10:45p", At(22, 45)},
                       {"10:30 P", At(22, 30)},
                       {"10:30 A.M.", 0.4375},
                       {"10:30 p m ", 0.9375},
                       {"12:05a", At(0, 5)},
                       {"13:00p", 0},
                       {"10:30 .", 0},
                       {"10:30 amp", 0},
                       // Midnight reads as 0, the same as a text that is not a time.
                       {"12:00 AM", 0},
                       {"0:00", 0},
                       // Not times.
                       {"", 0},
                       {"  :   ", 0},
                       {"13:00 PM", 0},
                       {"0:30 AM", 0},
                       {"24:00", 0},
                       {"10:60", 0},
                       {"10:30:60", 0},
                       {"10:30:", 0},
                       {"10", 0},
                       {"10:30 PMx", 0},
                       {"10:30 AM PM", 0},
                       {"10.30", 0},
                       {"2/3/97", 0},
                   });
}

TEST_F(DateTimeReader, TheLocalesDesignatorsComeBesideAmAndPm) {
  // Dots in the locale's own words do not have to be typed: "PM" and "p." both mean its "p.m.". A
  // single "a" is enough, since both morning words start with it and neither afternoon word does.
  ExpectTimes(Settings("/", "m/d/yy", ":", "a.m.", "p.m."), {
                                                                {"10:30 a.m.", 0.4375},
                                                                {"10:30 P.M.", 0.9375},
                                                                {"10:30 PM", 0.9375},
                                                                {"10:30 p.", 0.9375},
                                                                {"10:30 a", 0.4375},
                                                            });
  // A space inside the designator must not end it: "P. M." is one word of the locale, and "p.m."
  // without the space is read as well.
  ExpectTimes(Settings("/", "m/d/yy", ":", "a. m.", "p. m."), {
                                                                  {"10:30 a. m.", 0.4375},
                                                                  {"10:30 P. M.", 0.9375},
                                                                  {"10:30 p.m.", 0.9375},
                                                                  {"10:30 a", 0.4375},
                                                              });
  // Empty words leave the English ones in force, and a time without a designator must still read
  // on the 24-hour clock.
  ExpectTimes(Settings("/", "m/d/yy", ":", "", ""), {
                                                        {"10:30 pm", 0.9375},
                                                        {"10:30", 0.4375},
                                                    });
  // The locale's morning word and the English one are both tried before
  // either afternoon word, even when they are the English ones swapped.
  ExpectTimes(Settings("/", "m/d/yy", ":", "pm", "am"), {
                                                            {"10:30 pm", 0.4375},
                                                            {"10:30 AM", 0.4375},
                                                        });
  // The words differ from the English ones only in case, so the same text fits both. The hour must
  // be shifted once only: "12:15 pm" stays 12:15 and "12:15 AM" becomes 0:15.
  ExpectTimes(Settings("/", "m/d/yy", ":", "aM", "Pm"), {
                                                            {"10:30 am", 0.4375},
                                                            {"10:30 PM", 0.9375},
                                                            {"12:15 pm", At(12, 15)},
                                                            {"12:15 AM", At(0, 15)},
                                                            {"10:30 a.m.", 0.4375},
                                                        });
  // One word is written plainly and the other with dots, so a rule that suits one must not be
  // applied to the pair.
  ExpectTimes(Settings("/", "m/d/yy", ":", "AM", "p.m."), {
                                                              {"10:30 p.m.", 0.9375},
                                                              {"10:30 PM", 0.9375},
                                                              {"10:30 am", 0.4375},
                                                          });
}

TEST_F(DateTimeReader, DesignatorsOutsideAsciiMatchWholeCharacters) {
  // Both words begin with the same character, so that character alone could mean either half of
  // the day and gives 0; the second one decides. A designator before the time is not read.
  ExpectTimes(Settings("/", "yyyy/MM/dd", ":", "午前", "午後"), {
                                                                    {"10:30 午後", 0.9375},
                                                                    {"10:30午前", 0.4375},
                                                                    {"12:00 午後", 0.5},
                                                                    {"10:30 午後 ", 0.9375},
                                                                    {"10:30 PM", 0.9375},
                                                                    {"10:30 午", 0},
                                                                    {"午後10:30", 0},
                                                                });
  // An ASCII start does not make the whole word ASCII.
  ExpectTimes(Settings("/", "yyyy-MM-dd", ":", "priešpiet", "popiet"),
              {
                  {"10:30 PRIEŠPIET", 0.4375},
                  {"10:30 popiet", 0.9375},
                  {"10:30 priespiet", 0},
                  {"10:30 prieš", 0.4375},
                  {"10:30 p", 0},
              });
  // One-letter designators make short texts whose only non-ASCII bytes end them.
  ExpectTimes(Settings("/", "d/m/yyyy", ":", "ص", "م"), {
                                                            {"1:05ص", At(1, 5)},
                                                            {"10:30م", 0.9375},
                                                            {"10:30ص", 0.4375},
                                                            {"10:30 م", 0.9375},
                                                            {"1:5م", At(13, 5)},
                                                            {"1:5 pm", At(13, 5)},
                                                        });
  // Case is ignored for every letter, not only ASCII ones.
  ExpectTimes(Settings("/", "d/m/yyyy", ":", "πμ", "μμ"), {
                                                              {"10:30 ΠΜ", 0.4375},
                                                              {"10:30 πμ", 0.4375},
                                                              {"10:30 Μμ", 0.9375},
                                                              {"10:30 am", 0.4375},
                                                              {"10:30 Π", 0.4375},
                                                              {"10:30 μ", 0.9375},
                                                          });
}

TEST_F(DateTimeReader, OnlyTheLocalesTimeSeparatorSeparates) {
  // The character looks like a colon but is three bytes long. Once a locale names it, the ASCII
  // colon no longer separates, so "10:30" gives 0.
  ExpectTimes(Settings("/", "m/d/yy", "\xE2\x88\xB6"), {
                                                           // U+2236 RATIO
                                                           {"10\xE2\x88\xB6"
                                                            "30 pm",
                                                            0.9375},
                                                           {"10\xE2\x88\xB6"
                                                            "30\xE2\x88\xB6"
                                                            "15",
                                                            At(10, 30, 15)},
                                                           {"10:30", 0},
                                                       });
}

// A short string holds 255 characters. A longer text is not read at all:
// cutting it would drop a tail that may be what makes it no date.
TEST_F(DateTimeReader, TextsLongerThanAShortStringReadAsNothing) {
  // Fills up with trailing spaces, which the readers skip, so the length is the only thing that
  // can change the result: "2/3/97" has 6 characters and gets 249 spaces to reach 255.
  const auto padded = [](std::string text, std::size_t chars) {
    // The text must not be longer than the wanted count: the subtraction is unsigned and would
    // wrap to a huge number, for which std::string throws.
    return text + std::string(chars - CharCount(text), ' ');
  };
  // The row ending in "x" has 256 characters. Cut to 255 it would lose the "x" and read as a good
  // date, so it must give 0.
  ExpectDates(kUs, {
                       {padded("2/3/97", 255), k3Feb1997},
                       {padded("2/3/97", 256), 0},
                       {padded("2/3/97", 255) + "x", 0},
                       {std::string(100000, '1'), 0},
                   });
  // Characters are counted, not bytes: here 255 characters take 259 bytes.
  ExpectTimes(Settings("/", "m/d/yy", ":", "午前", "午後"), {
                                                                {padded("10:30 午後", 255), 0.9375},
                                                                {padded("10:30 午後", 256), 0},
                                                            });
}

// Whatever is typed, the readers give 0 or a value of their range.
TEST_F(DateTimeReader, RandomTextsGiveZeroOrAValueInRange) {
  // Parts of real dates and times mixed with what could upset a reader: a number too large for 16
  // bits, a tab, characters of several bytes, the shared first character of two designators, a
  // byte that never occurs in UTF-8, a character cut short and a null byte. The null needs the
  // count constructor, because a plain literal would end at it and give an empty string.
  const std::vector<std::string> pieces = {"0",
                                           "1",
                                           "2",
                                           "9",
                                           "12",
                                           "31",
                                           "99999",
                                           "/",
                                           ":",
                                           " ",
                                           " ",
                                           "\t",
                                           "a",
                                           "m",
                                           "P",
                                           "M",
                                           "am",
                                           "pm",
                                           "午",
                                           "午後",
                                           "\xEF\xBC\x8F",
                                           "Π",
                                           "\xFF",
                                           "\xE2\x82",
                                           std::string(1, '\0')};
  // The fixed seed repeats the same texts from run to run, so a failure can be reproduced. Another
  // standard library may draw others, since the standard leaves the distributions' method open.
  std::mt19937 random(19970203);
  // Both bounds are included, so the upper one is the last index.
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  // Drawn as int because the distribution is not defined for character types; the value is
  // narrowed where it is used.
  std::uniform_int_distribution<int> byte(0, 255);
  // A one-byte locale, one with a date separator and designators of several bytes, and one with a
  // time separator of several bytes and empty designators, with 30000 texts each.
  for (const LocaleSettings& settings :
       {kUs, Settings("\xEF\xBC\x8F", "yyyy/M/d", ":", "午前", "午後"),
        Settings(".", "d.m.y", "\xE2\x88\xB6", "", "")}) {
    // The reader calls below name no locale, so this decides how they read. It is undone at the
    // end of each round, before the next settings go in.
    ScopedLocale locale(settings);
    for (int i = 0; i < 30000; ++i) {
      std::string text;
      // The length is drawn once, when the loop starts; 0 leaves the text empty. Twelve pieces of
      // at most five characters stay far below 255, so no text here is refused for its length.
      for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
      // One text in eight gets a last byte of any value, which may be a null or break the UTF-8 at
      // the very end of the text.
      if (i % 8 == 0) text += static_cast<char>(byte(random));
      const double date = DateFromText(text, clock_);
      const double time = TimeFromText(text);
      // Either 0 or a whole day from 1 to 3652059, which is December 31, 9999. A NaN would fail as
      // well, since every comparison with it is false. ASSERT ends the test at the first bad text
      // instead of going on through the rest.
      ASSERT_TRUE(date == 0 || (date >= 1 && date <= 3652059 && date == std::floor(date)))
          << '"' << text << "\" gave " << date;
      // A time must stay below 1, which would be the next day; the last second, 23:59:59, is 86399
      // / 86400. Zero needs no case of its own, as it is also midnight.
      ASSERT_TRUE(time >= 0 && time < 1) << '"' << text << "\" gave " << time;
    }
  }
}

}  // namespace
}  // namespace pellix
