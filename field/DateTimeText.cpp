// Dates and times written in the layout of their formats' masks.
#include "field/DateTimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

std::string Digits(int n, int width) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, n);
  return buffer;
}

}  // namespace

std::string DateText(TFormat format, double day, const SharedLocale& locale) {
  if (format != foDate && format != foFullDate) return {};
  std::uint16_t y = 0;
  std::uint16_t m = 0;
  std::uint16_t d = 0;
  DecodeDay(day, y, m, d);
  if (y == 0 || y > 9999) return {};
  const std::string year = format == foDate ? Digits(y % 100, 2) : Digits(y, 4);
  const std::string month = Digits(m, 2);
  const std::string date = Digits(d, 2);
  const std::string& s = locale.Settings().sDate;
  switch (locale.Reading().date_order) {
    case DateOrder::DayFirst:
      return date + s + month + s + year;
    case DateOrder::YearFirst:
      return year + s + month + s + date;
    case DateOrder::YearDayMonth:
      return year + s + date + s + month;
    case DateOrder::MonthFirst:
      break;
  }
  return month + s + date + s + year;
}

std::string TimeText(TFormat format, double time, const SharedLocale& locale) {
  if (format != foTime && format != foMTime) return {};
  constexpr std::int64_t kMsPerDay = 86400000;
  const auto ms = std::clamp<std::int64_t>(std::llround(time * kMsPerDay), 0, kMsPerDay - 1);
  const std::int64_t seconds = ms / 1000;
  const std::string& s = locale.Settings().sTime;
  const std::string hm = Digits(static_cast<int>(seconds / 3600), 2) + s +
                         Digits(static_cast<int>(seconds / 60 % 60), 2);
  return format == foTime ? hm + " " : hm + s + Digits(static_cast<int>(seconds % 60), 2);
}

}  // namespace pellix
