// The settings a PellixEdit shows for its QLocale.
#include "widgets/LocaleFollowing.h"

#include <QHash>
#include <string>

#include <pellix/CldrLocale.h>

namespace pellix {
namespace {

// Each locale's settings made once, as a window of many fields in one
// locale would otherwise ask ICU for each of them.
SharedLocale CldrSettings(const QString& name) {
  static QHash<QString, SharedLocale> made;
  const auto found = made.constFind(name);
  if (found != made.constEnd()) return *found;
  const SharedLocale settings(CldrLocaleSettingsFor(name.toStdString()));
  made.insert(name, settings);
  return settings;
}

}  // namespace

FollowedLocale FollowLocale(const QLocale& locale) {
  const QLocale standard;
  if (locale != standard) return {locale.name(), CldrSettings(locale.name())};
  // "C" has no conventions of its own to show.
  if (CurrentLocale() != LocaleSettings{} || standard.language() == QLocale::C) return {};
  return {standard.name(), CldrSettings(standard.name())};
}

}  // namespace pellix
