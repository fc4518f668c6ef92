// The installed settings, what readers derive from settings, the shared value fields hold, and the
// scoped installer.
#include "pellix/LocaleSettings.h"

#include <cstddef>
#include <string_view>

#include "platform/runtime/Utf8.h"

namespace pellix {

namespace detail {
PELLIX_SETTINGS_CONSTINIT LocaleSettings installed_locale;
constinit ReadingSettings installed_reading;
}  // namespace detail

namespace {

// `lower` is lower-case ASCII letters. Setting bit 0x20 lowers an ASCII
// capital, and makes no byte but a letter's two cases into the letter.
bool IsAsciiWordIgnoringCase(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((word[i] | 0x20) != lower[i]) return false;
  return true;
}

// Whether a day letter comes before the first month letter.
bool DayBeforeMonth(std::string_view pattern) {
  const auto day = pattern.find_first_of("Dd");
  return day != std::string_view::npos && day < pattern.find_first_of("Mm");
}

}  // namespace

ReadingSettings ReadingSettingsOf(const LocaleSettings& settings) {
  ReadingSettings reading;
  // The letters are ASCII, and no byte of a multibyte UTF-8 character is, so
  // the bytes can be scanned as they stand.
  for (const char c : settings.sShortDate) {
    if (c == 'Y' || c == 'y') {
      reading.date_order =
          DayBeforeMonth(settings.sShortDate) ? DateOrder::YearDayMonth : DateOrder::YearFirst;
      break;
    }
    if (c == 'M' || c == 'm') {
      reading.date_order = DateOrder::MonthFirst;
      break;
    }
    if (c == 'D' || c == 'd') {
      reading.date_order = DateOrder::DayFirst;
      break;
    }
  }
  reading.date_separator = FirstChar(settings.sDate);
  reading.time_separator = FirstChar(settings.sTime);
  reading.english_designators = IsAsciiWordIgnoringCase(settings.s1159, "am") &&
                                IsAsciiWordIgnoringCase(settings.s2359, "pm");
  reading.era_year_offset = settings.eraYearOffset;
  return reading;
}

void InstallLocale(const LocaleSettings& settings) {
  detail::installed_reading = ReadingSettingsOf(settings);
  detail::installed_locale = settings;
}

ScopedLocale::ScopedLocale(const LocaleSettings& settings) : previous_(CurrentLocale()) {
  InstallLocale(settings);
}

ScopedLocale::~ScopedLocale() { InstallLocale(previous_); }

SharedLocale::SharedLocale(const LocaleSettings& settings)
    : own_(std::make_shared<const Own>(Own{settings, ReadingSettingsOf(settings)})) {}

LocaleSettings UsLocale() { return {.sCurrency = "$", .s1159 = "AM", .s2359 = "PM"}; }

}  // namespace pellix
