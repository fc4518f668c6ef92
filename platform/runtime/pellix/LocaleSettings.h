// The locale settings: the installed ones read once at start-up, and the shared values fields hold.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace pellix {

// Member names are the keys of the [intl] section. One-character settings
// hold exactly one character (UTF-8), but for a thousands separator that
// had to give way to the decimal one: then none, and numbers are not
// grouped. The defaults are those of a machine with no settings at all (the
// C locale).
struct LocaleSettings {
  std::string sCurrency;  // at most 7 characters
  int iCurrency = 0;      // positive currency pattern, 0 to 3
  int iNegCurr = 0;       // negative currency pattern, 0 to 10
  std::string sThousand = ",";
  std::string sDecimal = ".";
  std::string sDate = "/";
  std::string sShortDate = "m/d/yy";  // at most 15 characters
  std::string sTime = ":";
  std::string s1159 = "am";  // at most 7 characters
  std::string s2359 = "pm";  // at most 7 characters

  // Not keys of [intl]: what the builders for a named locale or currency
  // add, and the start-up settings never set.

  // The currency's own number of decimals (ISO 4217's minor unit: 0 for the
  // yen, 2 for the euro), which a currency field shows instead of its
  // Decimals; none leaves Decimals in charge.
  std::optional<int> currencyDecimals = std::nullopt;
  // The digits of a currency amount's integer group beside the decimal
  // separator, and of each group before it: 3 and 3 give "1,234,567", 3
  // and 2 the lakh and crore of "12,34,567". A size below 1 counts as 3.
  int primaryGroup = 3;
  int secondaryGroup = 3;
  // The zero of the digits a field shows its numbers in, the other nine
  // following it (U+0660 for Arabic-Indic "٠١٢..."); reading takes the
  // digits of every script whatever it is.
  char32_t digitZero = U'0';
  // Where a percentage's number ("*") stands beside its sign: "*%", CLDR's
  // "* %" (de_DE, with a no-break space) or "%*" (tr_TR). A minus sign goes
  // before it all.
  std::string percentPattern = "*%";
  // The designators in full where s1159 and s2359 hold them cut (hi_IN's
  // "पूर्वाह्न" is nine characters), so that the whole word typed reads too;
  // empty where nothing was cut.
  std::string amWord{};
  std::string pmWord{};
  // How many years the locale's era counts ahead of the Gregorian calendar
  // (543 in the Buddhist era of th_TH and lo_LA): dates are typed and read
  // in that era, and stored as the Gregorian day.
  int eraYearOffset = 0;
  // Whether the locale's script reads right to left (Arabic, Hebrew,
  // Persian, Urdu): its fields mirror their alignment, as its people's
  // forms do. A text is laid out by its own first letter either way.
  bool rightToLeft = false;

  bool operator==(const LocaleSettings&) const = default;
};

// The order a short date pattern gives the day, the month and the year.
// YearDayMonth is ce_RU's "%Y.%d.%m".
enum class DateOrder { MonthFirst, DayFirst, YearFirst, YearDayMonth };

// What reading dates and times takes from the settings, in the form the
// readers compare against; the defaults are those of the default settings. Derived once when
// settings are installed, so that no text read pays for decoding a separator or scanning the
// pattern again.
struct ReadingSettings {
  DateOrder date_order = DateOrder::MonthFirst;
  char32_t date_separator = U'/';
  char32_t time_separator = U':';
  // s1159 and s2359 are "AM" and "PM" up to case, so they already match all
  // that the English designators would.
  bool english_designators = true;
  int era_year_offset = 0;

  bool operator==(const ReadingSettings&) const = default;
};

// The first of the letters Y, M and D in sShortDate decides the order, month
// first when there is none, except that a year first with the day before the
// month after it is YearDayMonth; a separator is the first character of its
// setting.
// ReadingSettingsOf(UsLocale()).english_designators is true.
ReadingSettings ReadingSettingsOf(const LocaleSettings& settings);

// Namespace-scope objects, so reading them needs no guard and no call;
// written only by InstallLocale. Where the standard library's strings are
// constexpr for GCC they are constant-initialised as well, so no other
// static's initialisation can see them unmade; clang 14 cannot evaluate
// libstdc++'s strings as constants, and there they are made before main.
#if !defined(__clang__)
#define PELLIX_SETTINGS_CONSTINIT constinit
#else
#define PELLIX_SETTINGS_CONSTINIT
#endif

namespace detail {
extern PELLIX_SETTINGS_CONSTINIT LocaleSettings installed_locale;
extern constinit ReadingSettings installed_reading;
}  // namespace detail

// The settings every caller reads. Until something is installed these are
// the defaults.
inline const LocaleSettings& CurrentLocale() { return detail::installed_locale; }

// Always ReadingSettingsOf(CurrentLocale()).
inline const ReadingSettings& CurrentReadingSettings() { return detail::installed_reading; }

// Installs the program's settings. Called once at start-up, before any form
// exists; tests install their own through ScopedLocale.
void InstallLocale(const LocaleSettings& settings);

// Installs settings for the lifetime of the object and restores the previous
// ones afterwards, so a test never leaks its settings into the next.
class ScopedLocale {
 public:
  explicit ScopedLocale(const LocaleSettings& settings);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  LocaleSettings previous_;
};

// Settings as a field holds them: immutable, shared, cheap to copy. An empty
// value (the default) stands for the installed settings, whatever they are
// when it is read, so a field given none follows the program's.
//
//   SharedLocale euros(LocaleSettingsFor("de_DE.UTF-8"));
//   euros.Settings().sDecimal;   // ","
//   SharedLocale().Settings();   // CurrentLocale()
class SharedLocale {
 public:
  SharedLocale() = default;
  // Implicit, so that settings made by a builder can be handed on as they are.
  SharedLocale(const LocaleSettings& settings);

  const LocaleSettings& Settings() const { return own_ ? own_->settings : CurrentLocale(); }
  const ReadingSettings& Reading() const { return own_ ? own_->reading : CurrentReadingSettings(); }
  // Whether these are the installed settings rather than settings of their own.
  bool IsInstalled() const { return !own_; }

 private:
  struct Own {
    LocaleSettings settings;
    ReadingSettings reading;
  };
  std::shared_ptr<const Own> own_;
};

// The usual United States settings: "$", "," and ".", month first.
LocaleSettings UsLocale();

}  // namespace pellix
