// Settings built from CLDR's conventions through ICU, and currencies by their ISO 4217 codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pellix/CldrLocale.h>
#include <pellix/NumberFormat.h>

namespace pellix {
namespace {

// Checks what CldrLocaleSettingsFor and WithCurrency return against values written out by hand,
// one row for each locale or currency. Fields that a row leaves out take LocaleSettings's own
// defaults and, if the loop reads them, are compared like the rest. Each loop names its row or
// locale in the failure message. The wanted texts are CLDR data as ICU delivers it, so they depend
// on the ICU data the test runs with.
struct CldrRow {
  const char* name;
  const char* locale;
  LocaleSettings want;
};

TEST(CldrLocale, MapsNumbersMoneyDatesAndDesignators) {
  const std::vector<CldrRow> rows = {
      {"UnitedStates",
       "en_US",
       {.sCurrency = "$", .iNegCurr = 1, .s1159 = "AM", .s2359 = "PM", .currencyDecimals = 2}},
      {"Germany",
       "de_DE",
       {.sCurrency = "€",
        .iCurrency = 3,
        .iNegCurr = 8,
        .sThousand = ".",
        .sDecimal = ",",
        .sDate = ".",
        .sShortDate = "d.m.yy",
        .s1159 = "AM",
        .s2359 = "PM",
        .currencyDecimals = 2}},
      // Year first, and a yen has no decimals.
      {"Japan",
       "ja_JP",
       {.sCurrency = "￥",
        .iNegCurr = 1,
        .sShortDate = "yyyy/m/d",
        .s1159 = "午前",
        .s2359 = "午後",
        .currencyDecimals = 0}},
      // Latin digits' separators, and no direction marks in the texts.
      {"Egypt",
       "ar_EG",
       {.sCurrency = "ج.م.",
        .iCurrency = 3,
        .iNegCurr = 8,
        .sShortDate = "d/m/yyyy",
        .s1159 = "ص",
        .s2359 = "م",
        .currencyDecimals = 2}},
  };
  for (const CldrRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the fields listed below are compared. The Egypt row says nothing of rightToLeft, which
    // the next test checks.
    const LocaleSettings got = CldrLocaleSettingsFor(row.locale);
    EXPECT_EQ(got.sCurrency, row.want.sCurrency);
    EXPECT_EQ(got.iCurrency, row.want.iCurrency);
    EXPECT_EQ(got.iNegCurr, row.want.iNegCurr);
    EXPECT_EQ(got.sThousand, row.want.sThousand);
    EXPECT_EQ(got.sDecimal, row.want.sDecimal);
    EXPECT_EQ(got.sDate, row.want.sDate);
    EXPECT_EQ(got.sShortDate, row.want.sShortDate);
    EXPECT_EQ(got.sTime, row.want.sTime);
    EXPECT_EQ(got.s1159, row.want.s1159);
    EXPECT_EQ(got.s2359, row.want.s2359);
    EXPECT_EQ(got.currencyDecimals, row.want.currencyDecimals);
  }
}

struct CurrencyRow {
  const char* code;
  const char* locale;
  const char* symbol;
  int decimals;
};

TEST(CldrLocale, ReadingDirectionIsTheScripts) {
  // The last name carries a POSIX codeset, which must not hide the language.
  for (const char* id : {"ar_EG", "ar_SA", "he_IL", "fa_IR", "ur_PK", "ar_EG.UTF-8"}) {
    EXPECT_TRUE(CldrLocaleSettingsFor(id).rightToLeft) << id;
  }
  // "C" and the empty name give no language, and read left to right.
  for (const char* id : {"en_US", "ja_JP", "de_DE", "C", ""}) {
    EXPECT_FALSE(CldrLocaleSettingsFor(id).rightToLeft) << id;
  }
}

TEST(CldrLocale, CurrencyByItsCodeTakesCldrsSymbolAndDecimals) {
  const std::vector<CurrencyRow> rows = {
      {"USD", "en_US", "$", 2},   {"EUR", "de_DE", "€", 2},   {"JPY", "en_US", "¥", 0},
      {"KRW", "ko_KR", "₩", 0},   {"BHD", "en_US", "BHD", 3}, {"USD", "en_CA", "US$", 2},
      {"XQQ", "en_US", "XQQ", 2},
  };
  for (const CurrencyRow& row : rows) {
    SCOPED_TRACE(std::string(row.code) + " in " + row.locale);
    // The settings start as the US ones, while the locale only picks the symbol: USD is "$" in
    // en_US but "US$" in en_CA.
    const LocaleSettings got = WithCurrency(UsLocale(), row.code, row.locale);
    EXPECT_EQ(got.sCurrency, row.symbol);
    EXPECT_EQ(got.currencyDecimals, row.decimals);
    // The layout stays that of the settings it was given.
    EXPECT_EQ(got.iCurrency, UsLocale().iCurrency);
    // EUR is looked up in de_DE, yet the decimal separator stays the US one and not the German
    // comma.
    EXPECT_EQ(got.sDecimal, UsLocale().sDecimal);
  }
}

}  // namespace
}  // namespace pellix
