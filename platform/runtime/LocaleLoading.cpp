// Reads the locale settings at start-up: the POSIX locale, then an [intl] file.
#include "pellix/LocaleLoading.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/LocaleMapping.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleChecks.h>

namespace pellix {
namespace {

// ---- Reading rules shared by both sources ---------------------------------

struct TextKey {
  std::string_view name;
  std::string LocaleSettings::*member;
  std::size_t maxChars;  // 1 marks a one-character setting
  // Where a value cut to maxChars is kept whole, so that it still reads.
  std::string LocaleSettings::*whole = nullptr;
};

constexpr std::array kTextKeys = {
    TextKey{"sCurrency", &LocaleSettings::sCurrency, 7},
    TextKey{"sThousand", &LocaleSettings::sThousand, 1},
    TextKey{"sDecimal", &LocaleSettings::sDecimal, 1},
    TextKey{"sDate", &LocaleSettings::sDate, 1},
    TextKey{"sShortDate", &LocaleSettings::sShortDate, 15},
    TextKey{"sTime", &LocaleSettings::sTime, 1},
    TextKey{"s1159", &LocaleSettings::s1159, 7, &LocaleSettings::amWord},
    TextKey{"s2359", &LocaleSettings::s2359, 7, &LocaleSettings::pmWord},
};

struct PatternKey {
  std::string_view name;
  int LocaleSettings::*member;
  int last;
};

constexpr std::array kPatternKeys = {
    PatternKey{"iCurrency", &LocaleSettings::iCurrency, 3},
    PatternKey{"iNegCurr", &LocaleSettings::iNegCurr, 10},
};

const TextKey& Key(std::string LocaleSettings::*member) {
  return *std::find_if(kTextKeys.begin(), kTextKeys.end(),
                       [member](const TextKey& key) { return key.member == member; });
}

// A longer text is cut between whole characters as a reader sees them, so
// that no letter loses its marks (पूर्वाह्न becomes पूर्वा, not पूर्वाह).
void Assign(LocaleSettings& settings, const TextKey& key, std::string_view value) {
  if (key.maxChars == 1) {
    settings.*key.member = value.empty() ? LocaleSettings{}.*key.member : Truncated(value, 1);
    return;
  }
  settings.*key.member = ClusterTruncated(value, key.maxChars);
  if (key.whole != nullptr) {
    const std::string whole = Truncated(value);
    settings.*key.whole = whole == settings.*key.member ? std::string() : whole;
  }
}

void Assign(LocaleSettings& settings, std::string LocaleSettings::*member, std::string_view value) {
  Assign(settings, Key(member), value);
}

// Windows' profile reader took the leading digits as a 16-bit number and the
// setting kept its low byte; the remainder modulo 256 is that byte for any
// number of digits.
int PatternNumber(std::string_view text, int last) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  int low = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    low = (low * 10 + (text[i] - '0')) % 256;
  }
  return negative ? 0 : std::min(low, last);
}

// ---- The POSIX locale -----------------------------------------------------

// A larger group than this is no grouping anyone reads (CHAR_MAX means none).
constexpr int kMaxGroup = 9;

using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// LC_CTYPE comes along because it decides the codeset the other
// categories' strings are written in.
std::optional<LocaleHandle> OpenCategory(int categoryMask, const char* name) {
  if (name == nullptr || IsCLocale(name)) return std::nullopt;
  locale_t locale = newlocale(categoryMask | LC_CTYPE_MASK, name, locale_t{});
  if (locale == locale_t{}) return std::nullopt;
  return LocaleHandle(locale, &freelocale);
}

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const char* codeset) {
  const iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) return std::nullopt;
  // Four output bytes per input byte hold any character of any codeset.
  std::string out(bytes.size() * 4, '\0');
  std::string in(bytes);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  constexpr auto kFailed = static_cast<std::size_t>(-1);
  // The second call ends any shift state a stateful codeset left open.
  const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != kFailed &&
                         iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != kFailed;
  iconv_close(cd);
  if (!converted) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// A string item as UTF-8, or nothing when it cannot be converted.
std::optional<std::string> TextItem(locale_t locale, nl_item item) {
  const std::string_view raw = nl_langinfo_l(item, locale);
  const std::string_view codeset = nl_langinfo_l(CODESET, locale);
  if (codeset == "UTF-8") return std::string(raw);
  return ConvertToUtf8(raw, codeset.data());
}

// A one-byte numeric item as localeconv gives it.
int NumberItem(locale_t locale, nl_item item) {
  return static_cast<unsigned char>(*nl_langinfo_l(item, locale));
}

// Many locales leave LC_NUMERIC's thousands separator empty and give one
// only for money; the settings have one for both, so the monetary one of the
// same locale stands in (pt_PT: "1.234,50").
void ReadNumeric(locale_t locale, LocaleSettings& settings) {
  if (auto decimal = TextItem(locale, RADIXCHAR)) {
    Assign(settings, &LocaleSettings::sDecimal, *decimal);
  }
  auto thousand = TextItem(locale, THOUSEP);
  if (thousand && thousand->empty()) thousand = TextItem(locale, __MON_THOUSANDS_SEP);
  if (thousand) Assign(settings, &LocaleSettings::sThousand, *thousand);
}

void ReadMonetary(locale_t locale, LocaleSettings& settings) {
  if (auto symbol = TextItem(locale, __CURRENCY_SYMBOL)) {
    ApplyText(settings, &LocaleSettings::sCurrency, *symbol);
  }
  // Only amounts are grouped, so money's grouping is the one taken; the
  // first size is the group beside the decimal separator, the second (or
  // the first again, when there is none) every one before it.
  const std::string_view grouping = nl_langinfo_l(__MON_GROUPING, locale);
  auto size = [&](std::size_t i) {
    return i < grouping.size() ? static_cast<unsigned char>(grouping[i]) : 0;
  };
  if (size(0) >= 1 && size(0) <= kMaxGroup) {
    settings.primaryGroup = size(0);
    settings.secondaryGroup = size(1) >= 1 && size(1) <= kMaxGroup ? size(1) : size(0);
  }
  ApplyPosixCurrencyForm(settings,
                         {NumberItem(locale, __P_CS_PRECEDES), NumberItem(locale, __P_SEP_BY_SPACE),
                          NumberItem(locale, __N_CS_PRECEDES), NumberItem(locale, __N_SEP_BY_SPACE),
                          NumberItem(locale, __N_SIGN_POSN), NumberItem(locale, __P_SIGN_POSN)});
}

// iNegCurr for each POSIX negative form, indexed by n_cs_precedes, by
// n_sign_posn (0 parentheses, 1 sign before all, 2 after all, 3 just before
// the symbol, 4 just after it) and by a space between symbol and number.
constexpr int kNegCurr[2][5][2] = {
    // "(*$)"  "-*$" "-* $"  "*$-" "* $-"  "*-$"   "*$-" "* $-"
    {{4, 4}, {5, 8}, {7, 10}, {6, 6}, {7, 10}},
    // "($*)"  "-$*" "-$ *"  "$*-"   "-$*" "-$ *"  "$-*"
    {{0, 0}, {1, 9}, {3, 3}, {1, 9}, {2, 2}},
};

// One piece of a strftime format: a conversion letter, or one literal
// character (conversion 0).
struct FormatPiece {
  char32_t conversion;
  char32_t literal;
  bool era = false;  // the E modifier: the locale's alternative era
};

// Splits a strftime format into pieces, expanding the conversions that stand
// for other formats. Flags, widths and the E and O modifiers are dropped.
void Split(std::u32string_view format, std::u32string_view ampmFormat, int depth,
           std::vector<FormatPiece>& pieces) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != U'%') {
      pieces.push_back({0, format[i]});
      continue;
    }
    ++i;
    bool era = false;
    while (i < format.size() &&
           std::u32string_view(U"_-0^#123456789EO").find(format[i]) != std::u32string_view::npos) {
      era = era || format[i] == U'E';
      ++i;
    }
    if (i == format.size()) return;
    const char32_t c = format[i];
    std::u32string_view expansion;
    switch (c) {
      case U'D':
        expansion = U"%m/%d/%y";
        break;
      case U'F':
        expansion = U"%Y-%m-%d";
        break;
      case U'T':
        expansion = U"%H:%M:%S";
        break;
      case U'R':
        expansion = U"%H:%M";
        break;
      case U'r':
        expansion = ampmFormat;
        break;
      default:
        break;
    }
    if (c == U'%') {
      pieces.push_back({0, U'%'});
    } else if (!expansion.empty()) {
      if (depth < 2) Split(expansion, ampmFormat, depth + 1, pieces);
    } else {
      pieces.push_back({c, 0, era});
    }
  }
}

// The pattern letters of a date conversion, or empty for one that names no
// day, month or year (weekdays and the like, which the pattern leaves out).
// An era year (th_TH's "%Ey", the Buddhist 2540 for 1997) is "yyyy": the
// era's years are written in full, and the settings' eraYearOffset reads
// them as the Gregorian ones the field's day numbers count.
std::u32string_view DateLetters(const FormatPiece& piece) {
  constexpr std::u32string_view kYears = U"ygCYG";
  if (piece.era && kYears.find(piece.conversion) != std::u32string_view::npos) return U"yyyy";
  switch (piece.conversion) {
    case U'd':
    case U'e':
      return U"d";
    case U'm':
    case U'b':
    case U'B':
    case U'h':
      return U"m";
    case U'y':
    case U'g':
    case U'C':
      return U"yy";
    case U'Y':
    case U'G':
      return U"yyyy";
    default:
      return U"";
  }
}

bool IsMonthName(const FormatPiece& piece) {
  return piece.conversion == U'b' || piece.conversion == U'B' || piece.conversion == U'h';
}

// Whether a date format gives day, month and year all as numbers: what the
// field's masks hold and users type.
bool IsNumericDate(std::u32string_view format) {
  std::vector<FormatPiece> pieces;
  Split(format, U"", 0, pieces);
  std::u32string fields;
  for (const FormatPiece& piece : pieces) {
    if (IsMonthName(piece)) return false;
    const std::u32string_view letters = DateLetters(piece);
    if (!letters.empty() && fields.find(letters[0]) == std::u32string::npos) fields += letters[0];
  }
  return fields.size() == 3;
}

// The separator that the characters between two fields of a date or a
// time stand for: their first punctuation, when they hold only punctuation
// and spaces (". " in "%d. %m. %y"). The readers skip spaces, and a word or
// unit after a number (年, 時, Tibetan ཟླ) is not what is typed between them.
std::optional<char32_t> SeparatorOf(std::u32string_view between) {
  std::optional<char32_t> separator;
  for (const char32_t c : between) {
    if (c == U' ') continue;
    if (u_ispunct(static_cast<UChar32>(c)) == 0) return std::nullopt;
    if (!separator) separator = c;
  }
  return separator;
}

// "%d.%m.%Y" gives "d.m.yyyy" and ".": the pattern runs from the first field
// to the last, and the separator is the first punctuation between fields.
void ReadDateFormat(std::u32string_view format, LocaleSettings& settings) {
  std::vector<FormatPiece> pieces;
  Split(format, U"", 0, pieces);
  std::u32string pattern;
  std::u32string pending;
  std::optional<char32_t> separator;
  bool previousNumeric = false;
  for (const FormatPiece& piece : pieces) {
    if (piece.conversion == 0) {
      if (!pattern.empty()) pending.push_back(piece.literal);
      continue;
    }
    const std::u32string_view letters = DateLetters(piece);
    if (letters.empty()) continue;
    // What follows a written month ("%d %b, %Y") is no separator of numbers.
    const bool numeric = !IsMonthName(piece);
    if (!separator && previousNumeric && numeric) separator = SeparatorOf(pending);
    previousNumeric = numeric;
    pattern += pending;
    pattern += letters;
    pending.clear();
  }
  if (pattern.empty()) return;
  Assign(settings, &LocaleSettings::sShortDate, ToUtf8(pattern));
  if (separator) Assign(settings, &LocaleSettings::sDate, ToUtf8(std::u32string(1, *separator)));
}

// The time separator is what the characters after an hour, minute or second
// field stand for, the first such that do: ":" in "%I:%M:%S %p", "." in
// "kl. %H.%M", none in "%H時%M分".
void ReadTimeFormat(std::u32string_view format, std::u32string_view ampmFormat,
                    LocaleSettings& settings) {
  std::vector<FormatPiece> pieces;
  Split(format, ampmFormat, 0, pieces);
  bool afterTimeField = false;
  std::u32string between;
  for (std::size_t i = 0; i <= pieces.size(); ++i) {
    if (i < pieces.size() && pieces[i].conversion == 0) {
      if (afterTimeField) between.push_back(pieces[i].literal);
      continue;
    }
    if (const auto separator = SeparatorOf(between)) {
      Assign(settings, &LocaleSettings::sTime, ToUtf8(std::u32string(1, *separator)));
      return;
    }
    between.clear();
    afterTimeField = i < pieces.size() && std::u32string_view(U"HIklMS").find(
                                              pieces[i].conversion) != std::u32string_view::npos;
  }
}

// The date format users type: the locale's own when its fields are
// numbers, else the one of its date and time format when that has numeric
// ones (eu_ES "%y-%m-%d %T"), else CLDR's short date for the locale, as a
// written month (en_PH "%A, %d %B, %Y") says nothing of the order in which
// the numbers are typed (CLDR's "M/d/yy" there).
std::string NumericDateFormat(locale_t locale, const char* name) {
  std::string dateFormat = TextItem(locale, D_FMT).value_or("");
  if (IsNumericDate(ToUtf32(dateFormat))) return dateFormat;
  const std::string dateTimeFormat = TextItem(locale, D_T_FMT).value_or("");
  if (IsNumericDate(ToUtf32(dateTimeFormat))) return dateTimeFormat;
  std::string cldr = CldrShortDateFormat(name);
  return IsNumericDate(ToUtf32(cldr)) ? cldr : dateFormat;
}

// How far the locale's era years run ahead of the Gregorian ones where its
// date format writes them (th_TH's Buddhist "%Ey": 2540 for 1997), the same
// for two years far apart; 0 for a format without era years or an era that
// is no constant offset (ja_JP's reigns).
int EraYearOffset(locale_t locale, std::string_view dateFormat) {
  if (dateFormat.find("%E") == std::string_view::npos) return 0;
  std::optional<int> offset;
  for (const int year : {1997, 2024}) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mday = 1;
    std::array<char, 32> out{};
    if (strftime_l(out.data(), out.size(), "%Ey", &tm, locale) == 0) return 0;
    char* end = nullptr;
    const long eraYear = std::strtol(out.data(), &end, 10);
    if (end == out.data() || *end != '\0') return 0;
    const int difference = static_cast<int>(eraYear) - year;
    if (offset && *offset != difference) return 0;
    offset = difference;
  }
  return offset.value_or(0) > 0 && *offset < 1000 ? *offset : 0;
}

void ReadTime(locale_t locale, const char* name, LocaleSettings& settings) {
  const std::string dateFormat = NumericDateFormat(locale, name);
  const auto timeFormat = TextItem(locale, T_FMT);
  ApplyPosixTimeFormats(settings, dateFormat, timeFormat.value_or(""),
                        TextItem(locale, T_FMT_AMPM).value_or(""));
  settings.eraYearOffset = EraYearOffset(locale, dateFormat);
  // A locale without designators has empty ones: that is its value, not a
  // missing one, so the defaults do not come back.
  if (auto am = TextItem(locale, AM_STR)) ApplyText(settings, &LocaleSettings::s1159, *am);
  if (auto pm = TextItem(locale, PM_STR)) ApplyText(settings, &LocaleSettings::s2359, *pm);
}

// ---- The [intl] section ---------------------------------------------------

constexpr std::size_t kIntlFileMax = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool EqualsAsciiIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// A value must be well-formed UTF-8 without control characters; anything
// else is a damaged line, not a setting.
bool IsReadableValue(std::string_view value) {
  const std::u32string chars = ToUtf32(value);
  if (ToUtf8(chars) != value) return false;
  return std::none_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x20 || c == 0x7F; });
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The name as one line of a message: a control byte would break it.
std::string Printable(std::string_view name) {
  std::string printable;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      printable += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      printable += "\\x";
      printable += kHex[byte >> 4];
      printable += kHex[byte & 15];
    }
  }
  return printable;
}

std::string EnvironmentLocale(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

void ApplyText(LocaleSettings& settings, std::string LocaleSettings::*member,
               std::string_view value) {
  Assign(settings, member, value);
}

LocaleSettings SettingsFromPosixLocale(const char* numeric, const char* monetary,
                                       const char* time) {
  LocaleSettings settings;
  if (auto locale = OpenCategory(LC_NUMERIC_MASK | LC_MONETARY_MASK, numeric)) {
    ReadNumeric(locale->get(), settings);
  }
  if (auto locale = OpenCategory(LC_MONETARY_MASK, monetary)) ReadMonetary(locale->get(), settings);
  if (auto locale = OpenCategory(LC_TIME_MASK, time)) ReadTime(locale->get(), time, settings);
  // glibc records no direction; the language of the numbers' locale gives it.
  settings.rightToLeft = numeric != nullptr && !IsCLocale(numeric) && ReadsRightToLeft(numeric);
  return CheckedSettings(settings, LocaleSettings{});
}

void ApplyPosixCurrencyForm(LocaleSettings& settings, const PosixCurrencyForm& form) {
  auto inRange = [](int value, int max) { return value >= 0 && value <= max; };
  // sep_by_space 2 spaces off the sign, which no pattern has a place for;
  // but a positive sign is all but always empty, and one that stands between
  // symbol and number leaves its space there ("kr. 1.234,50").
  if (inRange(form.pCsPrecedes, 1)) {
    const bool signBetween = form.pSignPosn == (form.pCsPrecedes == 1 ? 4 : 3);
    const bool spaced = form.pSepBySpace == 1 || (form.pSepBySpace == 2 && signBetween);
    settings.iCurrency = form.pCsPrecedes == 1 ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
  }
  if (inRange(form.nCsPrecedes, 1) && inRange(form.nSignPosn, 4)) {
    const bool spaced = form.nSepBySpace == 1;
    settings.iNegCurr = kNegCurr[form.nCsPrecedes][form.nSignPosn][spaced ? 1 : 0];
  }
}

void ApplyPosixTimeFormats(LocaleSettings& settings, std::string_view dateFormat,
                           std::string_view timeFormat, std::string_view ampmFormat) {
  ReadDateFormat(ToUtf32(dateFormat), settings);
  ReadTimeFormat(ToUtf32(timeFormat), ToUtf32(ampmFormat), settings);
}

void ApplyIntlSection(LocaleSettings& settings, std::string_view iniText,
                      std::vector<std::string>* refused) {
  const LocaleSettings before = settings;
  if (iniText.starts_with("\xEF\xBB\xBF")) iniText.remove_prefix(3);
  std::array<bool, kTextKeys.size()> textSeen{};
  std::array<bool, kPatternKeys.size()> patternSeen{};
  bool inIntl = false;
  for (std::size_t number = 1; !iniText.empty(); ++number) {
    const auto end = std::min(iniText.find_first_of("\r\n"), iniText.size());
    const std::string_view line = Trimmed(iniText.substr(0, end));
    iniText.remove_prefix(
        std::min(iniText.substr(end).starts_with("\r\n") ? end + 2 : end + 1, iniText.size()));

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // An unclosed header names no section; the lines under it are not ours.
      const auto close = line.find(']');
      inIntl = close != std::string_view::npos &&
               EqualsAsciiIgnoringCase(Trimmed(line.substr(1, close - 1)), "intl");
      continue;
    }
    const auto equals = line.find('=');
    if (!inIntl || equals == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Unquoted(Trimmed(line.substr(equals + 1)));
    const auto named = [name](const auto& key) { return EqualsAsciiIgnoringCase(name, key.name); };

    std::string_view key;
    std::string why;
    if (const auto text = std::find_if(kTextKeys.begin(), kTextKeys.end(), named);
        text != kTextKeys.end()) {
      key = text->name;
      why = SettingRefusal(key, value);
      bool& seen = textSeen[static_cast<std::size_t>(text - kTextKeys.begin())];
      if (why.empty() && !seen) {
        Assign(settings, *text, value);
        seen = true;
      }
    } else if (const auto pattern = std::find_if(kPatternKeys.begin(), kPatternKeys.end(), named);
               pattern != kPatternKeys.end()) {
      key = pattern->name;
      if (!IsReadableValue(value)) why = "is not UTF-8 or holds a control character";
      bool& seen = patternSeen[static_cast<std::size_t>(pattern - kPatternKeys.begin())];
      if (why.empty() && !seen) {
        settings.*pattern->member = PatternNumber(value, pattern->last);
        seen = true;
      }
    }
    if (!why.empty() && refused != nullptr) {
      refused->push_back("line " + std::to_string(number) + ": " + std::string(key) + " " + why);
    }
  }
  settings = CheckedSettings(settings, before);
}

std::string ApplyIntlFile(LocaleSettings& settings, const std::string& path,
                          std::vector<std::string>* refused) {
  FileText file = ReadRegularFile(path, kIntlFileMax);
  if (!file.error.empty()) return file.error;
  if (file.cut) {
    const auto lineEnd = file.text.find_last_of("\r\n");
    file.text.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
  }
  ApplyIntlSection(settings, file.text, refused);
  return {};
}

LocaleSettings SettingsFromEnvironment(std::vector<std::string>* messages) {
  const std::string numeric = EnvironmentLocale("LC_NUMERIC");
  const std::string monetary = EnvironmentLocale("LC_MONETARY");
  const std::string time = EnvironmentLocale("LC_TIME");
  LocaleSettings settings =
      SettingsFromPosixLocale(numeric.c_str(), monetary.c_str(), time.c_str());
  const char* intl = std::getenv("PELLIX_INTL");
  if (intl == nullptr || *intl == '\0') return settings;
  std::vector<std::string> refused;
  const std::string error = ApplyIntlFile(settings, intl, &refused);
  if (messages == nullptr) return settings;
  const std::string file = "the locale settings file " + Printable(intl) + " named by PELLIX_INTL";
  if (!error.empty()) {
    messages->push_back(file + " " + error + "; the settings of the environment's locale are used");
  }
  // A file of nothing but refused lines tells of a few, not of thousands.
  constexpr std::size_t kMaxTold = 10;
  for (std::size_t i = 0; i < refused.size() && i < kMaxTold; ++i) {
    messages->push_back(file + ", " + refused[i] + "; the line is skipped");
  }
  if (refused.size() > kMaxTold) {
    messages->push_back(file + ": " + std::to_string(refused.size() - kMaxTold) +
                        " more lines are skipped");
  }
  return settings;
}

LocaleSettings LocaleSettingsFor(const std::string& name) {
  return SettingsFromPosixLocale(name.c_str(), name.c_str(), name.c_str());
}

void LoadLocaleSettings() {
  std::vector<std::string> messages;
  InstallLocale(SettingsFromEnvironment(&messages));
  for (const std::string& message : messages) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  }
}

}  // namespace pellix
