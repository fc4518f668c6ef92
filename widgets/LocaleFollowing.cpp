// The settings a PellixEdit shows for its QLocale.
#include "widgets/LocaleFollowing.h"

#include <QHash>
#include <optional>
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

// `followed` read right to left: made once for each name, and again when
// the settings it mirrors change (the installed ones).
FollowedLocale RightToLeft(const FollowedLocale& followed) {
  const LocaleSettings& from = followed.settings.Settings();
  if (from.rightToLeft) return followed;
  struct Made {
    LocaleSettings from;
    SharedLocale settings;
  };
  static QHash<QString, Made> made;
  const auto found = made.constFind(followed.name);
  if (found != made.constEnd() && found->from == from) return {followed.name, found->settings};
  LocaleSettings mirrored = from;
  mirrored.rightToLeft = true;
  const SharedLocale settings(mirrored);
  made.insert(followed.name, {from, settings});
  return {followed.name, settings};
}

}  // namespace

namespace {

FollowedLocale Followed(const QLocale& locale, const QLocale& standard, bool installedNone,
                        const QString& currency) {
  // A view gives its items its locale without group separators, which are
  // no convention the field takes from a QLocale.
  QLocale given = locale;
  given.setNumberOptions(standard.numberOptions());
  const auto cldr = [&](const QLocale& shown) {
    const QString name = shown.name();
    return FollowedLocale{name + u'|' + currency, CldrSettings(name, currency)};
  };
  if (given != standard) return cldr(given);
  // "C" has no conventions of its own to show.
  if (installedNone && standard.language() != QLocale::C) return cldr(standard);
  if (currency.isEmpty()) return {};
  return {u'|' + currency, InstalledWith(currency)};
}

}  // namespace

FollowedLocale FollowLocale(const QLocale& locale, const QString& currency,
                            Qt::LayoutDirection direction) {
  const QLocale standard;
  static const LocaleSettings kNone;
  const bool installedNone = CurrentLocale() == kNone;
  // A view asks for every cell it paints, with the same locale: the last
  // answer serves again, unless it is the installed settings with a
  // currency, which are made again when those change.
  struct Asked {
    QLocale locale;
    QLocale standard;
    bool installedNone;
    QString currency;
    FollowedLocale followed;
  };
  static std::optional<Asked> last;
  if (!last || last->locale != locale || last->standard != standard ||
      last->installedNone != installedNone || last->currency != currency ||
      last->followed.name.startsWith(u'|')) {
    last = Asked{locale, standard, installedNone, currency,
                 Followed(locale, standard, installedNone, currency)};
  }
  return direction == Qt::RightToLeft ? RightToLeft(last->followed) : last->followed;
}

}  // namespace pellix
