// What a locale setting may hold, whatever its source: the checks every source of settings passes
// through before its settings are installed.
#pragma once

#include <string>
#include <string_view>

#include <pellix/LocaleSettings.h>

namespace pellix {

// Why `value` may not be the text setting `key` (named as the [intl] section
// names it: "sCurrency", "sThousand", ...), or empty when it may. A setting
// is what the field draws beside the digits of a value, so none may change
// what the user reads: every setting is well-formed UTF-8 without control
// characters or format characters (bidirectional controls such as U+202E,
// zero-width characters); the currency symbol, the designators and the
// separators hold no decimal digit of any script ("٣" as a thousands
// separator turns 1234 into a longer number); and the thousands and decimal
// separators do not start with a space, which the number reader skips. The
// short date pattern is never shown, so it may hold digits.
//
//   SettingRefusal("sDecimal", "\u202E") -> "holds the format character U+202E"
//   SettingRefusal("sCurrency", "US$1")  -> "holds the digit U+0031"
//   SettingRefusal("sShortDate", "d.m.yyyy1") -> ""
std::string SettingRefusal(std::string_view key, std::string_view value);

// `proposed` as it may be installed: each text setting SettingRefusal
// refuses is `fallback`'s instead (a designator kept whole going with its
// cut one, the percent layout checked as the currency symbol is), so are
// digits shown that start from no script's zero and groups outside 1 to 9, and a thousands
// separator equal to the decimal one gives way to `fallback`'s thousands separator, or to none (no
// grouping) when that equals the decimal one too. A source of settings passes what it read through
// here, with what it falls back to: the defaults for the POSIX locale, the environment's settings
// for an [intl] file. `fallback` is taken as it is.
//
//   proposed {sThousand ",", sDecimal ","}, fallback {sThousand "."} -> sThousand "."
//   proposed {sThousand ",", sDecimal ","}, fallback {sThousand ","} -> sThousand ""
LocaleSettings CheckedSettings(const LocaleSettings& proposed, const LocaleSettings& fallback);

}  // namespace pellix
