// de_DE as the C library gives it, for tests of a second locale.
#pragma once

#include <pellix/LocaleSettings.h>

namespace pellix {

// "1.234,50 €", "-1.234,50 €", dates "2.3.1997", a 24-hour clock.
inline LocaleSettings GermanSettings() {
  LocaleSettings de;
  de.sCurrency = "€";
  de.iCurrency = 3;
  de.iNegCurr = 8;
  de.sThousand = ".";
  de.sDecimal = ",";
  de.sDate = ".";
  de.sShortDate = "d.m.yyyy";
  de.s1159 = "";
  de.s2359 = "";
  return de;
}

}  // namespace pellix
