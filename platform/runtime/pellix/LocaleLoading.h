// Reads the locale settings at start-up: the POSIX locale, then an [intl] file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pellix/LocaleSettings.h>

namespace pellix {

// The settings a machine with these POSIX locales would have, taking the
// separators from `numeric`, the currency form from `monetary` and the date
// and time form from `time` (locale names such as "de_DE.UTF-8"). A null or
// empty name, "C", "POSIX", "C.<codeset>" and a name the system does not know
// leave that category's settings at their defaults, so
// SettingsFromPosixLocale("C", "C", "C") == LocaleSettings{}. Never touches
// the process's global locale. Where `numeric` has no thousands separator its
// monetary one stands in (pt_PT: "."). What the locale gives passes through
// CheckedSettings with the defaults to fall back to: a value it refuses
// leaves the default, and a thousands separator equal to the decimal one
// gives way to "," (or to none beside a decimal ","). The reading direction
// is that of `numeric`'s language (glibc records none).
//
//   SettingsFromPosixLocale("de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8")
//     -> sDecimal ",", sThousand ".", sCurrency "€", iCurrency 3 ("* $"),
//        iNegCurr 8 ("-* $"), sShortDate "d.m.yyyy", sDate ".", sTime ":",
//        s1159 "", s2359 ""
LocaleSettings SettingsFromPosixLocale(const char* numeric, const char* monetary, const char* time);

// The settings of the POSIX locale `name` for numbers, money, dates and
// times alike: what the program would start with under LANG=name.
//
//   LocaleSettingsFor("de_DE.UTF-8").sCurrency == "€"
LocaleSettings LocaleSettingsFor(const std::string& name);

// Overrides `settings` key by key from every [intl] section of an INI text.
// Section and key names ignore case; other sections, ";" comment lines,
// unknown keys and lines that cannot be read (no "=", a value that is not
// UTF-8 or holds control characters, a text value SettingRefusal refuses,
// such as a separator holding a digit or a bidirectional control) are
// skipped, so the value `settings` had stays. The first occurrence of a key
// that is not skipped wins. A
// value is the text after the first "=" with spaces and tabs trimmed, and one
// pair of enclosing quotes ("..." or '...') removed, so sCurrency=" kr" keeps
// its space.
//
// Each value then follows the reading rules: an empty value for a
// one-character setting gives its default, a longer one gives its first
// character; the currency symbol and the designators keep at most 7
// characters, the short date pattern 15. A pattern number reads its leading
// decimal digits (after an optional sign) and keeps their low byte; no digits
// or a negative number give 0, and a number above the last pattern gives the
// last: iNegCurr=259 gives 3, iNegCurr=200 gives 10. A thousands separator
// that ends up equal to the decimal one gives way to the one `settings` had,
// or to none when that equals the decimal one too (CheckedSettings). Each
// line of a key the section knows that is skipped for its value is told in
// `refused`, if given, by its number and why, never by its value:
// "line 3: sDecimal holds the format character U+202E".
void ApplyIntlSection(LocaleSettings& settings, std::string_view iniText,
                      std::vector<std::string>* refused = nullptr);

// Applies the [intl] sections of the file at `path`. Only a regular file is
// opened (ReadRegularFile), and only its first 64 KiB are read (a line cut
// there is dropped). Returns why the file was not read ("does not exist",
// "is a FIFO", ...), leaving `settings` as they were, or empty; the lines
// skipped go to `refused` as ApplyIntlSection tells them.
std::string ApplyIntlFile(LocaleSettings& settings, const std::string& path,
                          std::vector<std::string>* refused = nullptr);

// The settings of this process's environment: the POSIX locale named for
// LC_NUMERIC, LC_MONETARY and LC_TIME (each by LC_ALL, then the category's
// own variable, then LANG, the first that is set and not empty), then the
// file named by PELLIX_INTL, if any. `messages`, if given, receives one
// line naming the file and saying why when it is not read, and one for
// each of its first ten lines skipped for their values (and how many more).
LocaleSettings SettingsFromEnvironment(std::vector<std::string>* messages = nullptr);

// The start-up call: installs SettingsFromEnvironment(). Never fails; bad or
// missing sources leave the defaults in place. Its messages go to standard
// error, each one line prefixed with the program's name: a file named by
// PELLIX_INTL that is not read, once, and then the environment's settings
// go on; a line of it that is skipped.
void LoadLocaleSettings();

}  // namespace pellix
