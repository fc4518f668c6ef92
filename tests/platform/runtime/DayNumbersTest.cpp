// Day numbers: the calendar from 1 January 1 to 31 December 9999 and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <pellix/DayNumbers.h>
#include <pellix/Errors.h>

namespace pellix {
namespace {

// Checks the conversions between calendar dates, day numbers and fractions of a day, where 1
// January 1 is day 1 and 31 December 9999 is day 3652059. Encoding comes in two forms that must
// agree on which dates exist: DayNumber returns false, EncodeDay throws. Decoding does not fail
// but gives 0, 0, 0 outside the calendar. The tests preset their outputs to odd values, so that a
// result left unwritten is told from a written one.
struct Ymd {
  std::uint16_t y, m, d;
  bool operator==(const Ymd&) const = default;
};

void PrintTo(const Ymd& date, std::ostream* os) { *os << date.y << '-' << date.m << '-' << date.d; }

// Starts from 9-9-9, so a DecodeDay that wrote nothing could not pass for one that gave zeros.
Ymd Decoded(double date) {
  Ymd out{9, 9, 9};
  DecodeDay(date, out.y, out.m, out.d);
  return out;
}

TEST(DayNumbers, LeapYearsFollowTheGregorianRule) {
  struct Case {
    std::uint16_t year;
    bool leap;
  };
  for (const Case c :
       {Case{1996, true}, Case{1997, false}, Case{1900, false}, Case{2000, true}, Case{4, true},
        Case{100, false}, Case{400, true}, Case{9996, true}, Case{9999, false}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    // Index 1 is February, as the table counts months from 0.
    EXPECT_EQ(MonthLengths(c.year)[1], c.leap ? 29 : 28) << c.year;
  }
}

// Walks the calendar from 1 January 1 to 31 December 9999, one day after
// another, and checks that every date encodes to the next day number and
// decodes back, at the start of the day and late in it.
TEST(DayNumbers, EncodeAndDecodeRoundTripEveryDayOfYears1To9999) {
  double expected = 0;
  std::vector<std::string> faults;
  for (std::uint16_t y = 1; y <= 9999; ++y) {
    const MonthTable& months = MonthLengths(y);
    for (std::uint16_t m = 1; m <= 12; ++m) {
      for (std::uint16_t d = 1; d <= months[m - 1u]; ++d) {
        ++expected;
        const Ymd date{y, m, d};
        const double encoded = EncodeDay(y, m, d);
        // Adding 0.75 makes it 18:00 of the same day, which must not move the date.
        const bool fault =
            encoded != expected || Decoded(encoded) != date || Decoded(encoded + 0.75) != date;
        // Five faults are enough to see a pattern; a broken calendar would otherwise list millions
        // of dates.
        if (fault && faults.size() < 5)
          faults.push_back(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  // 9999 years of 365 days are 3649635, and the leap days add 2499 - 99 + 24 = 2424.
  EXPECT_EQ(expected, 3652059);
}

TEST(DayNumbers, KnownDayNumbers) {
  struct Case {
    Ymd date;
    double day;
  };
  // The rows can be checked against each other: 3 February 1997 is 729025 + 31 + 2 = 729058.
  for (const Case c : {Case{{1, 1, 1}, 1}, Case{{1900, 1, 1}, 693596}, Case{{1997, 1, 1}, 729025},
                       Case{{1997, 2, 3}, 729058}, Case{{1996, 2, 29}, 728718},
                       Case{{2000, 2, 29}, 730179}, Case{{9999, 12, 31}, 3652059}}) {
    double day = 0;
    EXPECT_TRUE(DayNumber(c.date.y, c.date.m, c.date.d, day));
    EXPECT_EQ(day, c.day);
  }
}

TEST(DayNumbers, DatesThatDoNotExistAreRejected) {
  const Ymd missing[] = {{0, 1, 1},     {10000, 1, 1}, {1997, 0, 1},         {1997, 13, 1},
                         {1997, 1, 0},  {1997, 1, 32}, {1997, 2, 29},        {1900, 2, 29},
                         {1997, 4, 31}, {0, 0, 0},     {65535, 65535, 65535}};
  for (const Ymd& date : missing) {
    SCOPED_TRACE(testing::PrintToString(date));
    double untouched = 42;
    EXPECT_FALSE(DayNumber(date.y, date.m, date.d, untouched));
    // A refused date leaves the caller's variable as it was.
    EXPECT_EQ(untouched, 42);
    try {
      EncodeDay(date.y, date.m, date.d);
      ADD_FAILURE() << "EncodeDay accepted a date that does not exist";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
  }
}

TEST(DayNumbers, DecodingTakesTheDayHalfAMillisecondLater) {
  constexpr double kMs = 1.0 / 86400000;
  struct Case {
    const char* name;
    double date;
    Ymd expected;
  };
  // Half a millisecond is added before the day is cut off: 86399999.6 ms becomes 86400000.1 and
  // falls on the next day, while 8.64 ms short of midnight stays.
  const Case cases[] = {
      {"start of the day", 729058, {1997, 2, 3}},
      {"last millisecond stays", 729058 + 86399999 * kMs, {1997, 2, 3}},
      {"0.4 ms before midnight", 729058 + 86399999.6 * kMs, {1997, 2, 4}},
      {"0.9999999 of a day is 8.64 ms short", 729058.9999999, {1997, 2, 3}},
      {"a hair below day 1", 1 - 1e-12, {1, 1, 1}},
      {"last day", 3652059.5, {9999, 12, 31}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.date), c.expected) << c.name;
}

TEST(DayNumbers, DecodingOutsideTheCalendarGivesZeros) {
  constexpr double kMs = 1.0 / 86400000;
  // 0.9999999 is still 8.64 ms short of day 1, so it is outside, unlike the hair below day 1 in
  // the test above.
  const double outside[] = {0,
                            0.5,
                            0.9999999,
                            -1,
                            -1e300,
                            3652060,
                            3652059 + 86399999.6 * kMs,  // rounds into 1 January 10000
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  // The parentheses keep the macro from splitting the braces at their commas.
  for (const double date : outside) EXPECT_EQ(Decoded(date), (Ymd{0, 0, 0})) << date;
}

TEST(DayNumbers, DayFractionCountsMillisecondsOfTheDay) {
  struct Case {
    std::uint16_t h, mi, s, ms;
    double time;
  };
  // 10:30 is 37800000 of 86400000 ms, which is exactly 0.4375.
  for (const Case c : {Case{0, 0, 0, 0, 0}, Case{10, 30, 0, 0, 0.4375}, Case{12, 0, 0, 0, 0.5},
                       Case{23, 59, 59, 999, 86399999.0 / 86400000}}) {
    double time = -1;
    EXPECT_TRUE(DayFraction(c.h, c.mi, c.s, c.ms, time));
    EXPECT_EQ(time, c.time);
  }
  // Each unit is refused at its first value too high, so 24:00 and a second 60 do not carry over.
  for (const Case c : {Case{24, 0, 0, 0, 0}, Case{0, 60, 0, 0, 0}, Case{0, 0, 60, 0, 0},
                       Case{0, 0, 0, 1000, 0}, Case{65535, 65535, 65535, 65535, 0}}) {
    double untouched = 42;
    EXPECT_FALSE(DayFraction(c.h, c.mi, c.s, c.ms, untouched));
    EXPECT_EQ(untouched, 42);
  }
}

}  // namespace
}  // namespace pellix
