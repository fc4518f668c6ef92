// A date or a time as the text the mask of a date or time format holds.
#pragma once

#include <string>

#include "field/Format.h"
#include <pellix/LocaleSettings.h>

namespace pellix {

// Day number `day` in the date order and separator of `locale` (the
// installed settings unless given),
// with two-digit fields and a year of two digits (foDate) or four
// (foFullDate); empty for a day below 1 or a year beyond 9999, and for the
// other formats. Month first with "/": DateText(foDate, 729058) == "02/03/97".
std::string DateText(TFormat format, double day, const SharedLocale& locale = {});

// The elapsed part of a day, at least 0 and below 1, as 24-hour hours and
// minutes (foTime, its letter position left blank) or hours, minutes and
// seconds (foMTime) with the time separator of `locale`, the seconds cut;
// empty for the other formats. TimeText(foTime, 0.9375) == "22:30 ".
std::string TimeText(TFormat format, double time, const SharedLocale& locale = {});

}  // namespace pellix
