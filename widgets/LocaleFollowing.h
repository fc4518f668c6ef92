// The settings a PellixEdit shows for its QLocale.
#pragma once

#include <QLocale>
#include <QString>

#include <pellix/LocaleSettings.h>

namespace pellix {

// What a widget whose locale() is `locale` shows. A locale given to it or to
// a widget around it (anything but the application's default locale) shows
// its own conventions, as CLDR gives them and as Qt's widgets show them.
// Otherwise the program's installed settings (LoadLocaleSettings, an [intl]
// file) apply, and when the program installed none, the default locale's:
// a program needs no call to show its user's currency. A `currency` given
// by its ISO 4217 code ("EUR", "JPY") replaces the locale's own, with
// CLDR's symbol for it in that locale and its decimals, in the locale's
// layout and separators; empty keeps the locale's.
// A widget laid out right to left reads its text so whatever its
// locale, as a line edit does.
struct FollowedLocale {
  // What is shown: the QLocale whose conventions (empty for the installed
  // ones) and the currency's code, as one key.
  QString name;
  SharedLocale settings;
  bool operator==(const FollowedLocale& other) const {
    return name == other.name &&
           settings.Settings().rightToLeft == other.settings.Settings().rightToLeft;
  }
};
FollowedLocale FollowLocale(const QLocale& locale, const QString& currency = {},
                            Qt::LayoutDirection direction = Qt::LeftToRight);

}  // namespace pellix
