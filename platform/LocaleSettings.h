// The locale settings: read once at start-up, then fixed for the program's life.
#pragma once

#include <string>

namespace pellix {

// Member names are the keys of the [intl] section. One-character settings
// hold exactly one character (UTF-8); the defaults are those of a machine
// with no settings at all (the C locale).
struct LocaleSettings {
  std::string sCurrency;              // at most 7 characters
  int iCurrency = 0;                  // positive currency pattern, 0 to 3
  int iNegCurr = 0;                   // negative currency pattern, 0 to 10
  std::string sThousand = ",";
  std::string sDecimal = ".";
  std::string sDate = "/";
  std::string sShortDate = "m/d/yy";  // at most 15 characters
  std::string sTime = ":";
  std::string s1159 = "am";           // at most 7 characters
  std::string s2359 = "pm";           // at most 7 characters

  bool operator==(const LocaleSettings&) const = default;
};

// The settings every caller reads. Until something is installed these are
// the defaults.
const LocaleSettings& CurrentLocale();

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

// The usual United States settings: "$", "," and ".", month first.
LocaleSettings UsLocale();

}  // namespace pellix
