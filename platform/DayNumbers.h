// The Gregorian calendar as day numbers: 1 January of year 1 is day 1.
#pragma once

#include <array>
#include <cstdint>

namespace pellix {

// Days of each month, January first.
using MonthTable = std::array<std::uint16_t, 12>;

// The Gregorian rule, applied to every year: divisible by 4, and either not
// by 100 or by 400.
bool IsLeapYear(std::uint16_t y);

// The leap or the common month-length table; both live for the program's life.
const MonthTable& MonthLengths(std::uint16_t y);

// Writes the day number of the date to `date` and returns true when the date
// exists in years 1 to 9999; otherwise returns false and leaves `date` alone.
// DayNumber(1997, 2, 3, d) gives d == 729058.
bool DayNumber(std::uint16_t y, std::uint16_t m, std::uint16_t d, double& date);

// Writes the elapsed part of the day (milliseconds since midnight over
// 86400000) to `time` and returns true for a time of day that exists;
// otherwise returns false and leaves `time` alone.
// DayFraction(10, 30, 0, 0, t) gives t == 0.4375.
bool DayFraction(std::uint16_t h, std::uint16_t mi, std::uint16_t s, std::uint16_t ms,
                 double& time);

// The day number of a date that exists in years 1 to 9999; raises
// EConvertError ("Invalid argument to date encode") for any other.
double EncodeDay(std::uint16_t y, std::uint16_t m, std::uint16_t d);

// The year, month and day of the day holding `date`, taken half a
// millisecond later so that a time a hair before midnight counts as the next
// day. Gives 0, 0, 0 for anything outside 1 January 1 to 31 December 9999,
// NaN and infinities included.
void DecodeDay(double date, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d);

}  // namespace pellix
