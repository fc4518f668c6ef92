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
// a program needs no call to show its user's currency.
struct FollowedLocale {
  // The QLocale whose conventions are shown; empty for the installed ones.
  QString name;
  SharedLocale settings;
};
FollowedLocale FollowLocale(const QLocale& locale);

}  // namespace pellix
