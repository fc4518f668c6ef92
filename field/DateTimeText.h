// A date or a time as the text the mask of a date or time format holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field/Format.h"
#include <pellix/Clock.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// Day number `day` in the date order, separator, era and digits of `locale`
// (the installed settings unless given), with two-digit fields and a year of
// two digits (foDate) or four (foFullDate), so that DateFromText reads the
// same day back; empty for a day below 1 or a year of the era beyond 9999,
// and for the other formats. Month first with "/": DateText(foDate, 729058)
// == "02/03/97"; in the Buddhist era of th_TH 2024-07-15 is "15/07/2567".
std::string DateText(TFormat format, double day, const SharedLocale& locale = {});

// A date text written in the settings `from` as the settings `to` show the
// same day, or nothing when the text is no date in `from` or `to` shows that
// day as `from` does (the text then stands as written). Month first to
// day first: RelaidDate(foDate, "02/03/97", clock, us, german) == "03.02.97".
std::optional<std::string> RelaidDate(TFormat format, std::string_view text, const Clock& clock,
                                      const SharedLocale& from, const SharedLocale& to);

// The elapsed part of a day, at least 0 and below 1, as 24-hour hours and
// minutes (foTime, its letter position left blank) or hours, minutes and
// seconds (foMTime) with the time separator and digits of `locale`, the
// seconds cut;
// empty for the other formats. TimeText(foTime, 0.9375) == "22:30 ".
std::string TimeText(TFormat format, double time, const SharedLocale& locale = {});

}  // namespace pellix
