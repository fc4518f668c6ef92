// The rules and mappings every builder of settings shares: the length rules
// of a text setting, and POSIX's currency and date forms, which a CLDR
// locale's patterns are handed to.
#pragma once

#include <climits>
#include <string>
#include <string_view>

#include <pellix/LocaleSettings.h>

namespace pellix {

// Sets a text setting by the length rules every source follows: an empty
// value for a one-character setting gives its default, and a value keeps at
// most the characters the setting holds. What it may hold is
// CheckedSettings' to say, once a source has set them all.
void ApplyText(LocaleSettings& settings, std::string LocaleSettings::*member,
               std::string_view value);

// The currency form of a POSIX locale as localeconv gives it; a value out of
// range (CHAR_MAX stands for "unset") leaves the pattern it decides alone.
struct PosixCurrencyForm {
  int pCsPrecedes;
  int pSepBySpace;
  int nCsPrecedes;
  int nSepBySpace;
  int nSignPosn;
  int pSignPosn = CHAR_MAX;
};

// Sets iCurrency and iNegCurr to the patterns closest to `form`.
// sep_by_space 1 (a space between symbol and number) makes a pattern with a
// space, and so does a positive sep_by_space 2 (a space beside the sign)
// when the (empty) positive sign stands between symbol and number. A layout
// the eleven negative patterns lack keeps its order of sign, symbol and
// number and drops the space: symbol first with the sign after all gives
// "$*-" whatever the spacing.
//
//   {1, 0, 1, 0, 1}    -> iCurrency 0 "$*",  iNegCurr 1 "-$*"   (en_US)
//   {0, 1, 0, 1, 1}    -> iCurrency 3 "* $", iNegCurr 8 "-* $"  (de_DE)
//   {1, 2, 1, 2, 4, 4} -> iCurrency 2 "$ *", iNegCurr 2 "$-*"   (da_DK)
void ApplyPosixCurrencyForm(LocaleSettings& settings, const PosixCurrencyForm& form);

// Sets sShortDate and sDate from a strftime date format, and sTime from a
// time format (`ampmFormat` is what "%r" stands for). The pattern runs from
// the first day, month or year field to the last, with "d", "m", "yy" or
// "yyyy" for each (an era year, "%Ey", is the Gregorian "yyyy") and the
// characters between kept. The date separator is the first punctuation
// character between two of those fields, the time separator the first after
// an hour, minute or second field and before the next field: never a space,
// a letter or a unit such as 年. A format without such fields or characters
// leaves the setting alone.
//
//   "%m/%d/%y" -> "m/d/yy", "/"     "%d.%m.%Y" -> "d.m.yyyy", "."
//   "%Y-%m-%d" -> "yyyy-m-d", "-"   "%H.%M" -> "."
//   "%d/%m/%Ey" -> "d/m/yyyy", "/"  "%Y年%m月%d日", "%H時%M分" -> no separator
void ApplyPosixTimeFormats(LocaleSettings& settings, std::string_view dateFormat,
                           std::string_view timeFormat, std::string_view ampmFormat);

// CLDR's short date for `localeId` as a strftime format ("%m/%d/%y" for
// en_PH), for the POSIX mapping; empty when ICU has none. A POSIX name
// ("en_PH.UTF-8") names the same locale.
std::string CldrShortDateFormat(std::string_view localeId);

// Whether the script CLDR gives the language of `localeId` reads right to
// left (ar_EG, he_IL, fa_IR, ur_PK; not en_US, ja_JP, nor "C"), which both
// builders take the reading direction from. A POSIX name ("ar_EG.UTF-8")
// names the same locale.
bool ReadsRightToLeft(std::string_view localeId);

}  // namespace pellix
