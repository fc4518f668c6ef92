// Settings from CLDR's conventions through ICU: a named locale's, and a currency's by its code.
#include "pellix/CldrLocale.h"

#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/LocaleMapping.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleChecks.h>

namespace pellix {
namespace {

// Turns ICU's locale data into LocaleSettings. A locale name first gets keywords that fix its
// calendar and, where wanted, its digits; ICU formatters opened for that name then yield symbols
// and patterns, which small translators rewrite into the settings' own notations. ICU texts read
// into a buffer pass through IcuText, which strips invisible marks and yields UTF-8. Failures stay
// local: a formatter or symbol that cannot be read is skipped or replaced by a fallback, and the
// rest is still filled in. Both functions that build settings end in CheckedSettings.
constexpr int32_t kTextMax = 256;

std::string ToUtf8(const UChar* text, int32_t length) {
  // One UTF-16 unit never needs more than three UTF-8 bytes (a surrogate pair is two units and
  // takes four), so the buffer cannot be too small. The resize below cuts it to the bytes written.
  std::string out(static_cast<std::size_t>(length) * 3, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
  // Text that is not well-formed UTF-16, such as a lone surrogate, comes back empty.
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  // UTF-8 never has fewer bytes than the same text has UTF-16 units, so the byte count is enough
  // room. Malformed input gives an empty string.
  std::u16string out(text.size(), u'\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &written,
                text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(written));
  return out;
}

// Reads a UTF-16 text through `get`(buffer, capacity, status), which
// returns its length; nothing when ICU fails.
template <typename Get>
std::optional<std::string> IcuText(Get get) {
  std::array<UChar, kTextMax> buffer{};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = get(buffer.data(), kTextMax, &status);
  // A longer text makes ICU report an overflow, which counts as a failure here. One of exactly
  // kTextMax units is only a warning about the missing terminator, and is accepted because the
  // length, not a terminator, ends the text.
  if (U_FAILURE(status) || length > kTextMax) return std::nullopt;
  // CLDR marks the direction of right-to-left texts ("ج.م.\u200F",
  // "d\u200F/M\u200F/y"); the settings hold the logical text alone.
  std::u16string text(reinterpret_cast<const char16_t*>(buffer.data()),
                      static_cast<std::size_t>(length));
  // Works on single UTF-16 units: a surrogate has a category of its own and so is never removed.
  // No-break spaces are separators, not format characters, and stay for IsPatternSpace to find.
  std::erase_if(text, [](char16_t c) { return u_charType(c) == U_FORMAT_CHAR; });
  return ToUtf8(reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
}

using NumberFormat = std::unique_ptr<UNumberFormat, decltype(&unum_close)>;
using DateFormat = std::unique_ptr<UDateFormat, decltype(&udat_close)>;

// A failed open gives an empty pointer, on which the deleter is not run. Callers test the pointer
// and leave the settings concerned as they were.
NumberFormat OpenNumberFormat(UNumberFormatStyle style, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  UNumberFormat* format = unum_open(style, nullptr, 0, locale, nullptr, &status);
  if (U_FAILURE(status)) format = nullptr;
  return NumberFormat(format, &unum_close);
}

std::optional<std::string> Symbol(const UNumberFormat* format, UNumberFormatSymbol symbol) {
  return IcuText([&](UChar* out, int32_t capacity, UErrorCode* status) {
    return unum_getSymbol(format, symbol, out, capacity, status);
  });
}

std::optional<std::u32string> Pattern(const UNumberFormat* format) {
  auto pattern = IcuText([&](UChar* out, int32_t capacity, UErrorCode* status) {
    // False asks for the unlocalized pattern, in which digits, separators and signs are written as
    // "#", "0", ",", "." and "-" whatever the locale's symbols are. CurrencyForm and
    // PercentPattern search for exactly those characters.
    return unum_toPattern(format, false, out, capacity, status);
  });
  if (!pattern) return std::nullopt;
  return ToUtf32(*pattern);
}

// Besides the plain space, the no-break space and the narrow no-break space count as a gap between
// symbol and number.
bool IsPatternSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x202F; }

// The POSIX description of a CLDR currency pattern such as "¤#,##0.00",
// "#,##0.00 ¤;(#,##0.00 ¤)" or "¤ #,##0.00;¤ -#,##0.00", so that one
// mapping turns both sources' layouts into the patterns. Without a
// negative subpattern the negative one is "-" before the positive.
PosixCurrencyForm CurrencyForm(std::u32string_view pattern) {
  // Without a semicolon the position is npos, and substr(0, npos) below takes the whole pattern as
  // the positive side.
  const std::size_t semicolon = pattern.find(U';');
  const std::u32string_view positive = pattern.substr(0, semicolon);
  const std::u32string negative = semicolon == std::u32string_view::npos
                                      ? U"-" + std::u32string(positive)
                                      : std::u32string(pattern.substr(semicolon + 1));
  // The values a side keeps when it lacks a symbol or a number: symbol first, no space, sign in
  // front. A side with both but no sign or parenthesis also keeps signPosn 1.
  struct Side {
    int csPrecedes = 1;
    int sepBySpace = 0;
    int signPosn = 1;
  };
  auto read = [](std::u32string_view side) {
    Side form;
    const std::size_t symbol = side.find(U'¤');
    const std::size_t number = side.find_first_of(U"#0");
    // One past the number's last character, so that it can serve as the start of the gap before a
    // trailing symbol. In "#,##0.00 ¤" the number ends at 8 and the symbol is at 9, leaving one
    // space between.
    const std::size_t numberEnd = side.find_last_of(U"#0.,") + 1;
    if (symbol == std::u32string_view::npos || number == std::u32string_view::npos) return form;
    form.csPrecedes = symbol < number ? 1 : 0;
    const std::u32string_view between = form.csPrecedes == 1
                                            ? side.substr(symbol + 1, number - symbol - 1)
                                            : side.substr(numberEnd, symbol - numberEnd);
    for (const char32_t c : between)
      if (IsPatternSpace(c)) form.sepBySpace = 1;
    const std::size_t sign = side.find(U'-');
    // Parentheses win over any minus sign, and give position 0 as in POSIX.
    if (side.find(U'(') != std::u32string_view::npos) {
      form.signPosn = 0;
    } else if (sign != std::u32string_view::npos) {
      // The sign is placed relative to the whole span of symbol and number. In "-¤#,##0.00" the
      // sign at 0 lies before the span's start at 1, giving 1. In "¤ -#,##0.00" it is at 2, inside
      // a span starting at 0, and the leading symbol makes it 4.
      const std::size_t first = std::min(symbol, number);
      const std::size_t last = std::max(symbol, numberEnd);
      if (sign < first) {
        form.signPosn = 1;
      } else if (sign >= last) {
        // Equality counts as after: in "¤#,##0.00-" the number's end and the sign are both at 9.
        form.signPosn = 2;
      } else {
        // Between symbol and number: just after a leading symbol, just
        // before a trailing one.
        form.signPosn = form.csPrecedes == 1 ? 4 : 3;
      }
    }
    return form;
  };
  const Side p = read(positive);
  const Side n = read(negative);
  // The values are positional, and the negative sign position comes before the positive one.
  return {p.csPrecedes, p.sepBySpace, n.csPrecedes, n.sepBySpace, n.signPosn, p.signPosn};
}

void Literal(char32_t c, std::u32string& format) {
  // A percent sign starts a conversion in a strftime format, so a literal one must be doubled.
  if (c == U'%') format += U'%';
  format += c;
}

// A CLDR date or time pattern ("dd.MM.y", "h:mm a") as the strftime format
// the POSIX mapping reads: fields by their letters and lengths, quoted
// text and other characters as literals.
std::string StrftimeOf(std::u32string_view pattern) {
  // For example, "d 'de' MMM y" becomes "%d de %b %Y": each run of one letter is a single field,
  // and the quoted letters are copied instead of being read as fields.
  std::u32string format;
  for (std::size_t i = 0; i < pattern.size();) {
    const char32_t c = pattern[i];
    if (c == U'\'') {
      const std::size_t close = pattern.find(U'\'', i + 1);
      // Quoted text with no closing quote runs to the end of the pattern.
      const std::size_t end = close == std::u32string_view::npos ? pattern.size() : close;
      if (end == i + 1) format += U'\'';  // '' is a quote
      for (std::size_t k = i + 1; k < end; ++k) Literal(pattern[k], format);
      i = end + 1;
      continue;
    }
    std::size_t run = i;
    while (run < pattern.size() && pattern[run] == c) ++run;
    const std::size_t count = run - i;
    i = run;
    std::u32string_view field;
    switch (c) {
      case U'y':
      case U'u':
        // Only a run of exactly two asks for the short year; a single "y" means the full year, as
        // does "yyyy".
        field = count == 2 ? U"%y" : U"%Y";
        break;
      case U'M':
      case U'L':
        // One or two letters are the month as a number, three or more its name; the full name
        // "MMMM" is also given as the abbreviated %b.
        field = count <= 2 ? U"%m" : U"%b";
        break;
      case U'd':
        field = U"%d";
        break;
      case U'E':
      case U'c':
        field = U"%a";
        break;
      case U'H':
      case U'k':
        field = U"%H";
        break;
      case U'h':
      case U'K':
        field = U"%I";
        break;
      case U'm':
        field = U"%M";
        break;
      case U's':
        field = U"%S";
        break;
      case U'a':
      case U'b':
      case U'B':
        field = U"%p";
        break;
      default:
        break;
    }
    // An empty field means the switch did not know the character. Letters are then dropped, while
    // the separators around them stay; anything else is copied as often as it was repeated.
    if (!field.empty()) {
      format += field;
    } else if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      // A field the settings have no place for (a time zone, a quarter).
    } else {
      for (std::size_t k = 0; k < count; ++k) Literal(c, format);
    }
  }
  return pellix::ToUtf8(format);
}

// ICU takes the time style before the date style, and callers pass UDAT_NONE for the half they
// don't want. The result is empty if the formatter cannot be opened or its pattern cannot be read.
std::string DatePattern(const char* locale, UDateFormatStyle timeStyle,
                        UDateFormatStyle dateStyle) {
  UErrorCode status = U_ZERO_ERROR;
  const DateFormat format(udat_open(timeStyle, dateStyle, locale, nullptr, 0, nullptr, 0, &status),
                          &udat_close);
  if (U_FAILURE(status)) return {};
  return StrftimeOf(ToUtf32(IcuText([&](UChar* out, int32_t capacity, UErrorCode* s) {
                              return udat_toPattern(format.get(), false, out, capacity, s);
                            }).value_or("")));
}

void ReadDesignators(const char* locale, LocaleSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  const DateFormat format(udat_open(UDAT_SHORT, UDAT_NONE, locale, nullptr, 0, nullptr, 0, &status),
                          &udat_close);
  if (U_FAILURE(status)) return;
  // The order must match ICU's, where index 0 of UDAT_AM_PMS is the morning text and index 1 the
  // afternoon one. Each is applied on its own, so one that fails does not hold back the other.
  constexpr std::array kMembers = {&LocaleSettings::s1159, &LocaleSettings::s2359};
  for (int32_t index = 0; index < 2; ++index) {
    const auto text = IcuText([&](UChar* out, int32_t capacity, UErrorCode* s) {
      return udat_getSymbols(format.get(), UDAT_AM_PMS, index, out, capacity, s);
    });
    if (text) ApplyText(settings, kMembers[static_cast<std::size_t>(index)], *text);
  }
}

// `localeId` with its numbers in Latin digits and its dates in the
// Gregorian calendar, whatever CLDR's defaults: the separators must be those
// that stand beside 0 to 9, and the field's days are Gregorian (an era
// that is a constant offset comes back through EraYearOffset).
std::string WithKeywords(std::string_view localeId, bool latin) {
  std::array<char, ULOC_FULLNAME_CAPACITY> name{};
  const std::string id(localeId);
  UErrorCode status = U_ZERO_ERROR;
  const auto capacity = static_cast<int32_t>(name.size());
  // ICU calls do nothing once the status holds a failure, so the single test at the end covers all
  // the steps. "ar_EG" becomes "ar_EG@calendar=gregorian;numbers=latn"; after a failure the name
  // is returned as it was given.
  uloc_canonicalize(id.c_str(), name.data(), capacity, &status);
  if (latin) uloc_setKeywordValue("numbers", "latn", name.data(), capacity, &status);
  uloc_setKeywordValue("calendar", "gregorian", name.data(), capacity, &status);
  return U_FAILURE(status) ? id : std::string(name.data());
}

std::string LatinGregorian(std::string_view localeId) { return WithKeywords(localeId, true); }
std::string Gregorian(std::string_view localeId) { return WithKeywords(localeId, false); }

// A CLDR percent pattern ("#,##0 %", "%#,##0") as the settings' percent
// pattern: "*" for the number, the locale's percent sign for "%".
std::string PercentPattern(std::u32string_view pattern, std::u32string_view sign) {
  // Only the positive subpattern counts. "#,##0 %" splits into nothing before the number and " %"
  // after it, which gives "* %" with a plain percent sign.
  const std::u32string_view positive = pattern.substr(0, pattern.find(U';'));
  const std::size_t first = positive.find_first_of(U"#0");
  const std::size_t last = positive.find_last_of(U"#0.,");
  // With no digit placeholder there is nowhere to put the number, so a plain layout is used.
  if (first == std::u32string_view::npos) return "*%";
  std::u32string out;
  auto literal = [&](std::u32string_view side) {
    for (const char32_t c : side) {
      if (c == U'%') {
        // The locale's sign may be more than one character, so it is appended as a string. Quotes
        // only mark literals in the pattern and are left out.
        out += sign;
      } else if (c != U'\'') {
        out += c;
      }
    }
  };
  literal(positive.substr(0, first));
  out += U'*';
  literal(positive.substr(last + 1));
  return pellix::ToUtf8(out);
}

// The Buddhist calendar, th_TH's default in CLDR, counts 543 years ahead;
// the other calendars are no constant offset from the Gregorian one.
int EraYearOffset(std::string_view localeId) {
  const std::string id(localeId);
  UErrorCode status = U_ZERO_ERROR;
  // UCAL_DEFAULT lets the locale name choose the calendar. The name must therefore come without
  // the keyword from WithKeywords, which would make each calendar Gregorian and the offset 0.
  UCalendar* calendar = ucal_open(nullptr, 0, id.c_str(), UCAL_DEFAULT, &status);
  if (U_FAILURE(status)) return 0;
  const std::string_view type = ucal_getType(calendar, &status);
  const int offset = U_SUCCESS(status) && type == "buddhist" ? 543 : 0;
  ucal_close(calendar);
  return offset;
}

}  // namespace

LocaleSettings CldrLocaleSettingsFor(std::string_view localeId, NumberDigits digits) {
  LocaleSettings settings;
  const std::string locale = LatinGregorian(localeId);
  // Native digits come with their own separators (Arabic "٫" and "٬").
  const std::string numbers =
      digits == NumberDigits::Native ? Gregorian(localeId) : LatinGregorian(localeId);
  if (const NumberFormat decimal = OpenNumberFormat(UNUM_DECIMAL, numbers.c_str())) {
    if (auto separator = Symbol(decimal.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL)) {
      ApplyText(settings, &LocaleSettings::sDecimal, *separator);
    }
    if (auto separator = Symbol(decimal.get(), UNUM_GROUPING_SEPARATOR_SYMBOL)) {
      ApplyText(settings, &LocaleSettings::sThousand, *separator);
    }
    const std::u32string zero = ToUtf32(Symbol(decimal.get(), UNUM_ZERO_DIGIT_SYMBOL).value_or(""));
    // The digit is compared as UTF-32, so one outside the basic plane still has size 1. Anything
    // other than a single zero digit leaves digitZero at its default.
    if (zero.size() == 1 && DecimalDigitValue(zero[0]) == 0) settings.digitZero = zero[0];
  }
  if (const NumberFormat percent = OpenNumberFormat(UNUM_PERCENT, numbers.c_str())) {
    const auto pattern = Pattern(percent.get());
    const auto symbol = Symbol(percent.get(), UNUM_PERCENT_SYMBOL);
    if (pattern && symbol) settings.percentPattern = PercentPattern(*pattern, ToUtf32(*symbol));
  }
  // Currency and date texts are read with Latin digits even when native ones are asked for; only
  // the decimal and percent formats follow `digits`.
  if (const NumberFormat currency = OpenNumberFormat(UNUM_CURRENCY, locale.c_str())) {
    if (auto symbol = Symbol(currency.get(), UNUM_CURRENCY_SYMBOL)) {
      ApplyText(settings, &LocaleSettings::sCurrency, *symbol);
    }
    if (const auto pattern = Pattern(currency.get())) {
      ApplyPosixCurrencyForm(settings, CurrencyForm(*pattern));
    }
    settings.currencyDecimals = unum_getAttribute(currency.get(), UNUM_MAX_FRACTION_DIGITS);
    // "#,##,##0.00": 3 beside the decimal separator, 2 before; none given
    // for the second is the first again.
    const int32_t primary = unum_getAttribute(currency.get(), UNUM_GROUPING_SIZE);
    const int32_t secondary = unum_getAttribute(currency.get(), UNUM_SECONDARY_GROUPING_SIZE);
    // A primary size outside 1 to 9 leaves both group sizes at their defaults. "#,##,##0.00" sets
    // 3 and 2, "#,##0.00" sets 3 and 3.
    if (primary >= 1 && primary <= 9) {
      settings.primaryGroup = primary;
      settings.secondaryGroup = secondary >= 1 && secondary <= 9 ? secondary : primary;
    }
  }
  ApplyPosixTimeFormats(settings, DatePattern(locale.c_str(), UDAT_NONE, UDAT_SHORT),
                        DatePattern(locale.c_str(), UDAT_SHORT, UDAT_NONE), "");
  ReadDesignators(locale.c_str(), settings);
  // Takes the caller's name, not `locale`, whose calendar is already forced to Gregorian.
  settings.eraYearOffset = EraYearOffset(localeId);
  settings.rightToLeft = ReadsRightToLeft(localeId);
  return CheckedSettings(settings, LocaleSettings{});
}

bool ReadsRightToLeft(std::string_view localeId) {
  // Canonical, so that a POSIX name's codeset and modifier go.
  std::array<char, ULOC_FULLNAME_CAPACITY> name{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_canonicalize(std::string(localeId).c_str(), name.data(), name.size(), &status);
  // A name that ICU cannot canonicalize is taken as left to right.
  return U_SUCCESS(status) && uloc_isRightToLeft(name.data());
}

// The date as a strftime format, before any mapping into settings: a CLDR pattern "dd.MM.yy" comes
// back as "%d.%m.%y". Empty when ICU fails.
std::string CldrShortDateFormat(std::string_view localeId) {
  return DatePattern(LatinGregorian(localeId).c_str(), UDAT_NONE, UDAT_SHORT);
}

// Works on a copy of `given` and sets only the currency's symbol and decimals itself; the layout,
// separators and grouping remain those of the given settings.
LocaleSettings WithCurrency(const LocaleSettings& given, std::string_view isoCode,
                            std::string_view localeId) {
  LocaleSettings settings = given;
  std::u16string code = ToUtf16(isoCode);
  const std::string locale(localeId);
  UErrorCode status = U_ZERO_ERROR;
  UBool isChoiceFormat = false;
  int32_t length = 0;
  // The returned text is not owned here, and for a code ICU does not know it is the passed code
  // itself, so `code` has to outlive the conversion below.
  const UChar* symbol = ucurr_getName(reinterpret_cast<const UChar*>(code.c_str()), locale.c_str(),
                                      UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
  ApplyText(settings, &LocaleSettings::sCurrency,
            U_SUCCESS(status) ? ToUtf8(symbol, length) : std::string(isoCode));
  // The status is cleared because a failed name lookup would otherwise make the next call return
  // at once, losing the decimals as well.
  status = U_ZERO_ERROR;
  const int32_t decimals =
      ucurr_getDefaultFractionDigits(reinterpret_cast<const UChar*>(code.c_str()), &status);
  // The currency decides, not the locale: JPY has 0 decimals. Two is the fallback when ICU reports
  // a failure.
  settings.currencyDecimals = U_SUCCESS(status) ? decimals : 2;
  return CheckedSettings(settings, given);
}

}  // namespace pellix
