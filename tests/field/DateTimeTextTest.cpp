// Dates and times written in the layout of their formats' masks, in the locale's order and
// separators, and read back.
#include <gtest/gtest.h>

#include "field/DateTimeText.h"
#include <pellix/DateTimeReader.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

struct DateTextRow {
  const char* name;
  const char* pattern;
  const char* separator;
  TFormat format;
  double day;
  const char* text;
};

class DateTextTest : public ::testing::TestWithParam<DateTextRow> {};

TEST_P(DateTextTest, WritesTheDateInTheMasksLayoutAndReadsItBack) {
  const DateTextRow& row = GetParam();
  LocaleSettings settings = UsLocale();
  settings.sShortDate = row.pattern;
  settings.sDate = row.separator;
  ScopedLocale locale(settings);
  EXPECT_EQ(DateText(row.format, row.day), row.text);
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
  EXPECT_EQ(TimeText(foTime, 0.9375), "22:30 ");
  EXPECT_EQ(TimeFromText(TimeText(foTime, 0.9375)), 0.9375);
  EXPECT_EQ(TimeText(foMTime, 0.437673611111), "10:30:15");
  EXPECT_EQ(TimeText(foMTime, 0), "00:00:00");
  // Seconds a format has no room for are cut, not rounded into a minute.
  EXPECT_EQ(TimeText(foTime, (10 * 3600 + 25 * 60 + 59) / 86400.0), "10:25 ");
  EXPECT_EQ(TimeText(foDate, 0.5), "");
}

TEST(TimeOfTextTest, TellsMidnightFromNoTime) {
  ScopedLocale us{UsLocale()};
  EXPECT_EQ(TimeOfText("0:00"), 0.0);
  EXPECT_EQ(TimeOfText("24:00"), std::nullopt);
  EXPECT_EQ(TimeOfText("  :  :  "), std::nullopt);
  EXPECT_EQ(TimeOfText("12:00 PM"), 0.5);
}

}  // namespace
}  // namespace pellix
