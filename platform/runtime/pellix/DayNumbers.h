// The Gregorian calendar as day numbers: 1 January of year 1 is day 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pellix {

// Days of each month, January first.
using MonthTable = std::array<std::uint16_t, 12>;

// The Gregorian rule, applied to every year: divisible by 4, and either not
// by 100 or by 400.
constexpr bool IsLeapYear(std::uint16_t y);

// The leap or the common month-length table; both live for the program's life.
constexpr const MonthTable& MonthLengths(std::uint16_t y);

// Writes the day number of the date to `date` and returns true when the date
// exists in years 1 to 9999; otherwise returns false and leaves `date` alone.
// DayNumber(1997, 2, 3, d) gives d == 729058.
constexpr bool DayNumber(std::uint16_t y, std::uint16_t m, std::uint16_t d, double& date);

// Writes the elapsed part of the day (milliseconds since midnight over
// 86400000) to `time` and returns true for a time of day that exists;
// otherwise returns false and leaves `time` alone.
// DayFraction(10, 30, 0, 0, t) gives t == 0.4375.
constexpr bool DayFraction(std::uint16_t h, std::uint16_t mi, std::uint16_t s, std::uint16_t ms,
                           double& time);

// The day number of a date that exists in years 1 to 9999; raises
// EConvertError ("Invalid argument to date encode") for any other.
double EncodeDay(std::uint16_t y, std::uint16_t m, std::uint16_t d);

// The year, month and day of the day holding `date`, taken half a
// millisecond later so that a time a hair before midnight counts as the next
// day. Gives 0, 0, 0 for anything outside 1 January 1 to 31 December 9999,
// NaN and infinities included.
void DecodeDay(double date, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d);

// IsLeapYear, MonthLengths, DayNumber and DayFraction are defined here, in
// the header, because reading a date or a time runs them for every text.

namespace detail {

inline constexpr MonthTable kCommonYear = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr MonthTable kLeapYear = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Indexed by the leap flag.
inline constexpr std::array<const MonthTable*, 2> kMonthTables = {&kCommonYear, &kLeapYear};

// Days before each month and, last, in the whole year: the month lengths
// summed once, not at every call. A month's length is the step from its
// entry to the next, so checking a day and placing it read one table.
using DaysBefore = std::array<std::uint32_t, 13>;
constexpr DaysBefore Summed(const MonthTable& months) {
  DaysBefore before{};
  for (std::size_t m = 1; m <= months.size(); ++m) before[m] = before[m - 1] + months[m - 1];
  return before;
}
inline constexpr std::array<DaysBefore, 2> kDaysBefore = {Summed(kCommonYear), Summed(kLeapYear)};

inline constexpr std::uint32_t kMsPerDay = 86400000;

}  // namespace detail

constexpr bool IsLeapYear(std::uint16_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

constexpr const MonthTable& MonthLengths(std::uint16_t y) {
  return *detail::kMonthTables[IsLeapYear(y) ? 1 : 0];
}

constexpr bool DayNumber(std::uint16_t y, std::uint16_t m, std::uint16_t d, double& date) {
  if (y < 1 || y > 9999 || m < 1 || m > 12) return false;
  const detail::DaysBefore& before = detail::kDaysBefore[IsLeapYear(y) ? 1 : 0];
  const std::uint32_t start = before[m - 1u];
  if (d < 1 || d > before[m] - start) return false;
  const std::uint32_t day_of_year = start + d;
  // Every term is non-negative, and unsigned division by a constant is cheaper.
  const std::uint32_t i = y - 1u;
  date = i * 365 + i / 4 - i / 100 + i / 400 + day_of_year;
  return true;
}

constexpr bool DayFraction(std::uint16_t h, std::uint16_t mi, std::uint16_t s, std::uint16_t ms,
                           double& time) {
  if (h >= 24 || mi >= 60 || s >= 60 || ms >= 1000) return false;
  const std::uint32_t elapsed = (h * 60u + mi) * 60000u + s * 1000u + ms;
  time = static_cast<double>(elapsed) / detail::kMsPerDay;
  return true;
}

}  // namespace pellix
