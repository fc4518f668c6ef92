// Dates and times written in the layout of their formats' masks, in the locale's order and
// separators, and read back.
#include <gtest/gtest.h>

#include "field/DateTimeText.h"
#include <pellix/CldrLocale.h>
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// One date to write under US settings whose short date pattern and separator are replaced by the
// row's own.
struct DateTextRow {
  const char* name;
  // Gives the order of the fields but not their widths: "M/d/yy" still writes "02/03/97" with
  // zeros, and "12/31/9999" with four year digits under foFullDate.
  const char* pattern;
  const char* separator;
  TFormat format;
  // Days counted with 1 January of year 1 as day 1, so 729058 is 3 February 1997 and 3652059 is
  // the last day of 9999. 0 stands for no date and is written as empty text.
  double day;
  const char* text;
};

class DateTextTest : public ::testing::TestWithParam<DateTextRow> {};

TEST_P(DateTextTest, WritesTheDateInTheMasksLayoutAndReadsItBack) {
  const DateTextRow& row = GetParam();
  LocaleSettings settings = UsLocale();
  settings.sShortDate = row.pattern;
  settings.sDate = row.separator;
  // The calls below name no locale, so they depend on this scoped one being in force, with pattern
  // and separator already set.
  ScopedLocale locale(settings);
  EXPECT_EQ(DateText(row.format, row.day), row.text);
  // The short date drops the century (2024 is written "24"), so its text alone does not fix the
  // day. The rows that expect empty text have other formats and are skipped here too.
  if (row.format == foFullDate) {
    EXPECT_EQ(DateFromText(row.text), row.day);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DateTextTest,
    ::testing::Values(DateTextRow{"MonthFirst", "M/d/yy", "/", foDate, 729058, "02/03/97"},
                      DateTextRow{"DayFirst", "dd.MM.yyyy", ".", foFullDate, 729058, "03.02.1997"},
                      DateTextRow{"YearFirst", "yyyy-MM-dd", "-", foFullDate, 729058, "1997-02-03"},
                      DateTextRow{"TwoDigitsOfAnotherCentury", "M/d/yy", "/", foDate, 738960,
                                  "03/15/24"},
                      DateTextRow{"LastDay", "M/d/yy", "/", foFullDate, 3652059, "12/31/9999"},
                      DateTextRow{"NoDay", "M/d/yy", "/", foDate, 0, ""},
                      DateTextRow{"NotADateFormat", "M/d/yy", "/", foTime, 729058, ""}),
    [](const auto& row) { return row.param.name; });

TEST(TimeTextTest, WritesHoursMinutesAndSecondsAsTheMaskHoldsThem) {
  ScopedLocale us{UsLocale()};
  // 0.9375 of a day is 22.5 hours. The trailing space is part of the expected text for foTime;
  // foMTime's has none.
  EXPECT_EQ(TimeText(foTime, 0.9375), "22:30 ");
  EXPECT_EQ(TimeFromText(TimeText(foTime, 0.9375)), 0.9375);
  // 10:30:15 is 37815 of 86400 seconds. The fraction typed here falls just short of that, so
  // cutting it without any tolerance would show 14 seconds.
  EXPECT_EQ(TimeText(foMTime, 0.437673611111), "10:30:15");
  // Zero is midnight for a time, whereas DateText writes nothing for a zero day.
  EXPECT_EQ(TimeText(foMTime, 0), "00:00:00");
  // Seconds a format has no room for are cut, not rounded into a minute.
  EXPECT_EQ(TimeText(foTime, (10 * 3600 + 25 * 60 + 59) / 86400.0), "10:25 ");
  EXPECT_EQ(TimeText(foDate, 0.5), "");
}

struct LocaleDateRow {
  const char* name;
  const char* locale;  // CLDR's
  NumberDigits digits;
  TFormat format;
  // Gregorian, even where the text shows another era: 2024 appears as 2567 in the Thai rows, 543
  // years on.
  std::uint16_t year;
  const char* text;  // 15 July of `year`
};

class DateTextInLocale : public ::testing::TestWithParam<LocaleDateRow> {};

// What a field is given to show is shown in its locale's order, era and
// digits, and reads back as the day it was.
TEST_P(DateTextInLocale, ShowsTheDayAsTheLocaleReadsIt) {
  const LocaleDateRow& row = GetParam();
  const SharedLocale locale(CldrLocaleSettingsFor(row.locale, row.digits));
  const double day = EncodeDay(row.year, 7, 15);
  EXPECT_EQ(DateText(row.format, day, locale), row.text);
  // Empty text names no day to read back. That is the case for Thai year 9457, which would be
  // 10000 in the era and no longer fit four digits; 9456 gives 9999 and still does.
  if (*row.text != '\0') {
    // The fixed clock keeps two-digit years independent of the date the test runs on. Under 2024,
    // "97" must read as 1997, and the Thai "99" as 2599, which is 2056.
    EXPECT_EQ(DateFromText(row.text, FixedClock(2024), locale), day);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DateTextInLocale,
    ::testing::Values(
        LocaleDateRow{"ThaiFull", "th_TH", NumberDigits::Latin, foFullDate, 2024, "15/07/2567"},
        LocaleDateRow{"ThaiShort", "th_TH", NumberDigits::Latin, foDate, 2024, "15/07/67"},
        LocaleDateRow{"ThaiShortLastOfItsCentury", "th_TH", NumberDigits::Latin, foDate, 2056,
                      "15/07/99"},
        LocaleDateRow{"ThaiBeyondTheEra", "th_TH", NumberDigits::Latin, foFullDate, 9457, ""},
        LocaleDateRow{"ThaiLastYear", "th_TH", NumberDigits::Latin, foFullDate, 9456, "15/07/9999"},
        LocaleDateRow{"ArabicIndic", "ar_EG", NumberDigits::Native, foFullDate, 2024, "١٥/٠٧/٢٠٢٤"},
        LocaleDateRow{"ArabicLatin", "ar_EG", NumberDigits::Latin, foFullDate, 2024, "15/07/2024"},
        LocaleDateRow{"Persian", "fa_IR", NumberDigits::Native, foFullDate, 2024, "۲۰۲۴/۰۷/۱۵"},
        // Two-digit years year first, as the full date writes its four.
        LocaleDateRow{"JapanShort", "ja_JP", NumberDigits::Latin, foDate, 1997, "97/07/15"},
        LocaleDateRow{"KoreaShort", "ko_KR", NumberDigits::Latin, foDate, 1997, "97.07.15"},
        LocaleDateRow{"KoreaFull", "ko_KR", NumberDigits::Latin, foFullDate, 2024, "2024.07.15"},
        LocaleDateRow{"ChinaShort", "zh_CN", NumberDigits::Latin, foDate, 1997, "97/07/15"},
        LocaleDateRow{"SwedenShort", "sv_SE", NumberDigits::Latin, foDate, 1997, "97-07-15"},
        LocaleDateRow{"HungaryFull", "hu_HU", NumberDigits::Latin, foFullDate, 2024, "2024.07.15"}),
    [](const auto& row) { return row.param.name; });

TEST(TimeTextTest, WritesTheLocalesDigits) {
  const SharedLocale arabic(CldrLocaleSettingsFor("ar_EG", NumberDigits::Native));
  EXPECT_EQ(TimeText(foTime, 0.9375, arabic), "٢٢:٣٠ ");
  // The reader must accept the same native digits that the writer produces, trailing space
  // included.
  EXPECT_EQ(TimeFromText(TimeText(foTime, 0.9375, arabic), arabic), 0.9375);
  EXPECT_EQ(TimeText(foMTime, 0.437673611111, arabic), "١٠:٣٠:١٥");
}

// A date written in one convention moves to another as the same day; a
// text that is no date, or that both show alike, is left as written.
TEST(RelaidDateTest, KeepsTheDayAcrossConventions) {
  // Supplies the year where the text has none, as in "2/3" below, which becomes "97/02/03".
  const FixedClock clock(1997);
  const SharedLocale us(UsLocale());
  const SharedLocale japan(CldrLocaleSettingsFor("ja_JP"));
  const SharedLocale thai(CldrLocaleSettingsFor("th_TH"));
  EXPECT_EQ(RelaidDate(foDate, "02/03/97", clock, us, japan), "97/02/03");
  EXPECT_EQ(RelaidDate(foFullDate, "02/03/1997", clock, us, japan), "1997/02/03");
  // The order changes from month first to day first and the year gains 543. The next line takes
  // the same day back.
  EXPECT_EQ(RelaidDate(foFullDate, "02/03/1997", clock, us, thai), "03/02/2540");
  EXPECT_EQ(RelaidDate(foFullDate, "03/02/2540", clock, thai, us), "02/03/1997");
  EXPECT_EQ(RelaidDate(foDate, "2/3", clock, us, japan), "97/02/03");
  EXPECT_EQ(RelaidDate(foDate, "02/03/97", clock, us, SharedLocale(UsLocale())), std::nullopt);
  EXPECT_EQ(RelaidDate(foDate, "13/13/97", clock, us, japan), std::nullopt);
  // The text is a valid date, but a time format has no date to lay out again.
  EXPECT_EQ(RelaidDate(foTime, "02/03/97", clock, us, japan), std::nullopt);
}

TEST(TimeOfTextTest, TellsMidnightFromNoTime) {
  ScopedLocale us{UsLocale()};
  // The result is an optional, so midnight is a held 0.0 and differs from the empty result for
  // "24:00" or for separators with no digits.
  EXPECT_EQ(TimeOfText("0:00"), 0.0);
  EXPECT_EQ(TimeOfText("24:00"), std::nullopt);
  EXPECT_EQ(TimeOfText("  :  :  "), std::nullopt);
  EXPECT_EQ(TimeOfText("12:00 PM"), 0.5);
}

}  // namespace
}  // namespace pellix
