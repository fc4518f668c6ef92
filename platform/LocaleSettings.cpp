// The one installed settings object and the scoped installer tests use.
#include "platform/LocaleSettings.h"

namespace pellix {
namespace {

LocaleSettings& Installed() {
  static LocaleSettings settings;
  return settings;
}

}  // namespace

const LocaleSettings& CurrentLocale() { return Installed(); }

void InstallLocale(const LocaleSettings& settings) { Installed() = settings; }

ScopedLocale::ScopedLocale(const LocaleSettings& settings) : previous_(CurrentLocale()) {
  InstallLocale(settings);
}

ScopedLocale::~ScopedLocale() { InstallLocale(previous_); }

LocaleSettings UsLocale() {
  LocaleSettings us;
  us.sCurrency = "$";
  us.s1159 = "AM";
  us.s2359 = "PM";
  return us;
}

}  // namespace pellix
