// Lenient reading of date and time texts in the locale's order, separators and designators.
#pragma once

#include <optional>
#include <string_view>

#include <pellix/Clock.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// The day number of a date typed in the order and date separator of
// `locale` (the installed settings unless given), or 0 when the whole text is not one date that
// exists. Numbers are written in the decimal digits of any script (Arabic-Indic, Persian ...), one
// script or mixed. Spaces around the numbers and leading zeros are allowed; two-digit years fall in
// 1900 to 1999, and a date typed without a year takes the clock's year. Texts longer than a short
// string (255 characters) give 0. With month-first settings, DateFromText(" 2 / 3 / 97 ") ==
// 729058.
double DateFromText(std::string_view text, const Clock& clock = SystemClock(),
                    const SharedLocale& locale = {});

// The elapsed part of the day, at least 0 and below 1, of a time typed as
// hours, minutes and optional seconds with the time separator of `locale` and
// an optional morning or afternoon designator (its own or "AM"/"PM", in
// any case, or the start of one of them that starts none of the other
// half of the day's, full stops and spaces aside: "10:25a"), or 0 when the
// whole text is not one time that exists.
// Midnight also gives 0. Texts longer than 255 characters give 0.
// TimeFromText("10:30 PM") == 0.9375.
double TimeFromText(std::string_view text, const SharedLocale& locale = {});

// The time TimeFromText reads, midnight included, or nothing for a text that
// is not one time that exists: TimeOfText("0:00") == 0, TimeOfText("24:00")
// is empty.
std::optional<double> TimeOfText(std::string_view text, const SharedLocale& locale = {});

}  // namespace pellix
