// The Gregorian calendar as day numbers: 1 January of year 1 is day 1.
#include "pellix/DayNumbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <pellix/Errors.h>

namespace pellix {
namespace {

constexpr std::int32_t kMsPerDay = detail::kMsPerDay;
constexpr std::int32_t kLastDay = 3652059;  // 31 December 9999

constexpr std::int32_t kDaysPer400Years = 146097;
constexpr std::int32_t kDaysPer100Years = 36524;
constexpr std::int32_t kDaysPer4Years = 1461;
constexpr std::int32_t kDaysPerYear = 365;

}  // namespace

double EncodeDay(std::uint16_t y, std::uint16_t m, std::uint16_t d) {
  double date;
  if (!DayNumber(y, m, d, date)) throw EConvertError(std::string(kDateEncodeError));
  return date;
}

void DecodeDay(double date, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d) {
  y = m = d = 0;
  const double day = std::floor(date + 0.5 / kMsPerDay);
  // Written so that NaN fails the test too, before any conversion to an integer.
  if (!(day >= 1 && day <= kLastDay)) return;

  // Days since 1 January 1, split into whole 400-, 100-, 4- and 1-year cycles.
  // The last day of a 400-year (or 4-year) cycle would count as a fifth
  // century (or year) and belongs to the last one.
  std::int32_t rest = static_cast<std::int32_t>(day) - 1;
  const std::int32_t cycles400 = rest / kDaysPer400Years;
  rest %= kDaysPer400Years;
  std::int32_t centuries = rest / kDaysPer100Years;
  if (centuries == 4) centuries = 3;
  rest -= centuries * kDaysPer100Years;
  const std::int32_t cycles4 = rest / kDaysPer4Years;
  rest %= kDaysPer4Years;
  std::int32_t years = rest / kDaysPerYear;
  if (years == 4) years = 3;
  rest -= years * kDaysPerYear;

  const auto year =
      static_cast<std::uint16_t>(cycles400 * 400 + centuries * 100 + cycles4 * 4 + years + 1);
  const MonthTable& months = MonthLengths(year);
  unsigned month = 0;
  while (rest >= months[month]) rest -= months[month++];
  y = year;
  m = static_cast<std::uint16_t>(month + 1);
  d = static_cast<std::uint16_t>(rest + 1);
}

}  // namespace pellix
