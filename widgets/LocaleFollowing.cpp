// The settings a PellixEdit shows for its QLocale.
#include "widgets/LocaleFollowing.h"

#include <QHash>
#include <string>

#include <pellix/CldrLocale.h>

namespace pellix {
namespace {

// The settings of `locale` with `currency`, each pair made once, as a
// window of many fields in one locale would otherwise ask ICU for each of
// them.
SharedLocale CldrSettings(const QString& locale, const QString& currency) {
  static QHash<QString, SharedLocale> made;
  const QString key = locale + u'|' + currency;
  const auto found = made.constFind(key);
  if (found != made.constEnd()) return *found;
  SharedLocale settings(CldrLocaleSettingsFor(locale.toStdString()));
  if (!currency.isEmpty()) {
    settings = WithCurrency(settings.Settings(), currency.toStdString(), locale.toStdString());
  }
  made.insert(key, settings);
  return settings;
}

// The installed settings as they are now with `currency`, made again only
// when they change.
SharedLocale InstalledWith(const QString& currency) {
  struct Made {
    LocaleSettings installed;
    SharedLocale settings;
  };
  static QHash<QString, Made> made;
  const auto found = made.constFind(currency);
  if (found != made.constEnd() && found->installed == CurrentLocale()) return found->settings;
  const SharedLocale settings(
      WithCurrency(CurrentLocale(), currency.toStdString(), QLocale().name().toStdString()));
  made.insert(currency, {CurrentLocale(), settings});
  return settings;
}

}  // namespace

FollowedLocale FollowLocale(const QLocale& locale, const QString& currency) {
  const QLocale standard;
  // A view gives its items its locale without group separators, which are
  // no convention the field takes from a QLocale.
  QLocale given = locale;
  given.setNumberOptions(standard.numberOptions());
  const auto cldr = [&](const QLocale& shown) {
    return FollowedLocale{shown.name() + u'|' + currency, CldrSettings(shown.name(), currency)};
  };
  if (given != standard) return cldr(given);
  // "C" has no conventions of its own to show.
  if (CurrentLocale() == LocaleSettings{} && standard.language() != QLocale::C) {
    return cldr(standard);
  }
  if (currency.isEmpty()) return {};
  return {u'|' + currency, InstalledWith(currency)};
}

}  // namespace pellix
