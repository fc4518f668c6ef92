// Dates and times written in the layout of their formats' masks.
#include "field/DateTimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/runtime/Utf8.h"
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Writes day numbers and fractions of a day as date and time texts in a locale's order, separators
// and digits. Texts are put together with Latin digits first, and InShownDigits changes the digits
// as the last step. RelaidDate goes from text to text by way of the day number, read under one
// locale and written under the other.
std::string Digits(int n, int width) {
  char buffer[8];
  // The width pads but never cuts; DateText lets no year above 9999 through, so the buffer is
  // large enough.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, n);
  return buffer;
}

// A text laid out with Latin digits, in the digits the settings show.
std::string InShownDigits(std::string latin, const LocaleSettings& settings) {
  if (settings.digitZero == U'0') return latin;
  std::string shown;
  for (const char c : latin) {
    if (c >= '0' && c <= '9') {
      // The ten digits of a script follow its zero in order: with a zero of U+0660, '3' becomes
      // U+0663.
      AppendUtf8(shown, settings.digitZero + static_cast<char32_t>(c - '0'));
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string LaidOut(TFormat format, int y, int m, int d, const LocaleSettings& settings,
                    DateOrder order) {
  const std::string year = format == foDate ? Digits(y % 100, 2) : Digits(y, 4);
  const std::string month = Digits(m, 2);
  const std::string date = Digits(d, 2);
  const std::string& s = settings.sDate;
  switch (order) {
    case DateOrder::DayFirst:
      return date + s + month + s + year;
    case DateOrder::YearFirst:
      return year + s + month + s + date;
    case DateOrder::YearDayMonth:
      return year + s + date + s + month;
    // Month first is laid out after the switch, so that every path returns a text.
    case DateOrder::MonthFirst:
      break;
  }
  return month + s + date + s + year;
}

}  // namespace

std::string DateText(TFormat format, double day, const SharedLocale& locale) {
  if (format != foDate && format != foFullDate) return {};
  std::uint16_t y = 0;
  std::uint16_t m = 0;
  std::uint16_t d = 0;
  DecodeDay(day, y, m, d);
  // The year is shown in the era the reader takes it in, so that a date
  // shown is the day read back.
  const int year = y + locale.Reading().era_year_offset;
  // The test is on y, before the era is added: with an offset of 543 a year of 0 would otherwise
  // pass as 543.
  if (y == 0 || year > 9999) return {};
  const LocaleSettings& settings = locale.Settings();
  return InShownDigits(LaidOut(format, year, m, d, settings, locale.Reading().date_order),
                       settings);
}

std::optional<std::string> RelaidDate(TFormat format, std::string_view text, const Clock& clock,
                                      const SharedLocale& from, const SharedLocale& to) {
  if (format != foDate && format != foFullDate) return std::nullopt;
  const double day = DateFromText(text, clock, from);
  // DateFromText gives 0 for a text it cannot read.
  if (day == 0) return std::nullopt;
  std::string shown = DateText(format, day, to);
  // The comparison is with the day as `from` would write it, not with the text itself, so a
  // loosely typed "2/3/97" is left alone when both locales show "02/03/97".
  if (shown.empty() || shown == DateText(format, day, from)) return std::nullopt;
  return shown;
}

std::string TimeText(TFormat format, double time, const SharedLocale& locale) {
  if (format != foTime && format != foMTime) return {};
  constexpr std::int64_t kMsPerDay = 86400000;
  // Rounding to whole milliseconds keeps a fraction stored slightly too low from losing a second,
  // and the upper bound keeps a time just short of midnight at 23:59:59 instead of 24:00:00.
  const auto ms = std::clamp<std::int64_t>(std::llround(time * kMsPerDay), 0, kMsPerDay - 1);
  const std::int64_t seconds = ms / 1000;
  const std::string& s = locale.Settings().sTime;
  // For 0.9375 there are 81000 seconds: 81000 / 3600 is 22, and 1350 minutes % 60 is 30.
  const std::string hm = Digits(static_cast<int>(seconds / 3600), 2) + s +
                         Digits(static_cast<int>(seconds / 60 % 60), 2);
  return InShownDigits(
      format == foTime ? hm + " " : hm + s + Digits(static_cast<int>(seconds % 60), 2),
      locale.Settings());
}

}  // namespace pellix
