// The system clock against the calendar year.
#include <gtest/gtest.h>

#include <chrono>

#include <pellix/Clock.h>

namespace pellix {
namespace {

TEST(Clock, SystemClockGivesTheCalendarYear) {
  // The local year is the UTC year, give or take the hours around New Year.
  const std::chrono::year_month_day utc{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const int year = static_cast<int>(utc.year());
  const int local = SystemClock().CurrentYear();
  EXPECT_GE(local, year - 1);
  EXPECT_LE(local, year + 1);
}

}  // namespace
}  // namespace pellix
