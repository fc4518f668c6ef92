// Settings from CLDR's conventions through ICU: a named locale's, and a currency's by its code.
#pragma once

#include <string>
#include <string_view>

#include <pellix/LocaleSettings.h>

namespace pellix {

// The settings CLDR gives the ICU locale `localeId` ("de_DE", "ja_JP",
// "en_US_POSIX"; a QLocale's name() is one): separators and digits of its
// Latin-digit numbers, its currency's symbol, layout and decimals, its
// short date and time patterns (of the Gregorian calendar) and its
// designators, mapped as the POSIX locale's are; a Buddhist calendar
// (th_TH) gives its era's offset. A locale ICU does not know gives what ICU
// falls back to (its root locale's conventions). What CLDR gives passes
// through CheckedSettings with the defaults to fall back to, as the POSIX
// locale's does.
//
// Qt programs follow CLDR, and CLDR and glibc differ in places: short
// dates (de_DE "dd.MM.yy" against glibc's "%d.%m.%Y", en_GB four-digit
// years against two, ja_JP "y/MM/dd" against "%Y年%m月%d日"), designators
// (de_DE "AM"/"PM" against none, hi_IN "am" against "पूर्वाह्न"), thousands
// separators (sv_SE and pt_PT U+00A0 against U+202F and "."), currency
// layouts (ar_EG's symbol after the number, ja_JP's sign before the
// symbol), and the currency's decimals, which CLDR gives and the start-up
// settings leave to the field's Decimals.
//
//   CldrLocaleSettingsFor("de_DE") -> sDecimal ",", sThousand ".", sCurrency "€",
//     iCurrency 3 ("* $"), iNegCurr 8 ("-* $"), sShortDate "d.m.yy", sDate ".",
//     s1159 "AM", s2359 "PM", currencyDecimals 2
// The digits CldrLocaleSettingsFor gives numbers: Latin ones, or the
// locale's own (CLDR's default numbering: Arabic-Indic for ar_EG, Bengali
// for bn_BD) with the separators that go with them.
enum class NumberDigits { Latin, Native };

LocaleSettings CldrLocaleSettingsFor(std::string_view localeId,
                                     NumberDigits digits = NumberDigits::Latin);

// `settings` showing the currency of ISO 4217 code `isoCode` ("EUR",
// "JPY"): CLDR's symbol for it in the ICU locale `localeId` (cut to seven
// characters) and its number of decimals (0 for JPY and KRW, 3 for BHD).
// The layout and separators stay those of `settings`. A code ICU does not
// know shows as itself, with two decimals; a symbol CheckedSettings
// refuses leaves the one `settings` had.
//
//   WithCurrency(UsLocale(), "JPY", "en_US") -> sCurrency "¥", currencyDecimals 0
LocaleSettings WithCurrency(const LocaleSettings& settings, std::string_view isoCode,
                            std::string_view localeId);

}  // namespace pellix
