// Fields with settings of their own beside fields that follow the installed ones.
#include <gtest/gtest.h>

#include <string>

#include "field/DateTimeText.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/GermanSettings.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"
#include <pellix/CldrLocale.h>
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Three fields on one form, the installed settings the C locale's: one in
// dollars, one in euros, one that follows the installed settings.
class PellixLocale : public ::testing::Test {
 protected:
  PellixLocale() {
    for (TPellix* field : {&dollars, &euros, &installed}) {
      field->SetParent(&form);
      field->SetClock(clock);
    }
    dollars.SetLocale(UsLocale());
    euros.SetLocale(GermanSettings());
  }

  ScopedLocale defaults{LocaleSettings{}};
  FixedClock clock{1997};
  TestServices services;
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
  TPellix& dollars = *new TPellix(&form);
  TPellix& euros = *new TPellix(&form);
  TPellix& installed = *new TPellix(&form);
};

TEST_F(PellixLocale, FieldsSideBySideRenderInTheirOwnSettings) {
  for (TPellix* field : {&dollars, &euros, &installed}) {
    field->SetFormat(foDollar);
    field->SetValue(1234.5L);
  }
  EXPECT_EQ(dollars.Text(), "$1,234.50");
  EXPECT_EQ(euros.Text(), "1.234,50 €");
  EXPECT_EQ(installed.Text(), "1,234.50");
  dollars.SetValue(-1234.5L);
  euros.SetValue(-1234.5L);
  EXPECT_EQ(dollars.Text(), "($1,234.50)");
  EXPECT_EQ(euros.Text(), "-1.234,50 €");
}

// A currency with no decimals rounds to whole units in a currency field
// alone; the field's Decimals still rule its other formats.
TEST_F(PellixLocale, ACurrencyWithoutDecimalsShowsNone) {
  dollars.SetLocale(WithCurrency(UsLocale(), "JPY", "en_US"));
  dollars.SetFormat(foDollar);
  dollars.SetValue(1234.5L);
  EXPECT_EQ(dollars.Text(), "¥1,235");
  EXPECT_EQ(dollars.AsDouble(), 1234.5);
  dollars.SetFocus();
  EXPECT_EQ(dollars.Text(), "1235");
  dollars.SetFormat(foReal);
  EXPECT_EQ(dollars.Text(), "1234.50");
}

// Leaving a field reads what was typed in its own decimal separator.
TEST_F(PellixLocale, EditingStripsAndReadsBackInTheFieldsSettings) {
  euros.SetFormat(foDollar);
  euros.SetValue(1234.5L);
  euros.SetFocus();
  EXPECT_EQ(euros.Text(), "1234,50");
  TypeKeys(euros, "99,25");
  installed.SetFocus();
  EXPECT_EQ(euros.Value(), 99.25L);
  EXPECT_EQ(euros.Text(), "99,25 €");
}

TEST_F(PellixLocale, MasksAndDateViewsFollowTheFieldsSettings) {
  euros.SetFormat(foDate);
  installed.SetFormat(foDate);
  EXPECT_EQ(euros.Text(), "  .  .  ");
  EXPECT_EQ(installed.Text(), "  /  /  ");
  euros.SetText("03.02.97");
  installed.SetText("02/03/97");
  EXPECT_EQ(euros.AsDate(), 729058);
  EXPECT_EQ(installed.AsDate(), 729058);
}

// New settings apply at once: a date keeps its day in their order, a text
// that is no date keeps its characters in their mask, the value is shown in
// them, and a number being edited is read in the settings it was typed in.
TEST_F(PellixLocale, NewSettingsApplyAtOnceAndKeepWhatWasTyped) {
  installed.SetFormat(foDate);
  installed.SetText("02/03/97");
  installed.SetLocale(GermanSettings());
  EXPECT_EQ(installed.Text(), "03.02.97");
  EXPECT_EQ(installed.AsDate(), 729058);
  installed.SetText("99.99.97");
  installed.SetLocale(UsLocale());
  EXPECT_EQ(installed.Text(), "99/99/97");

  dollars.SetFormat(foDollar);
  dollars.SetValue(1234.5L);
  dollars.SetLocale(GermanSettings());
  EXPECT_EQ(dollars.Text(), "1.234,50 €");

  euros.SetFormat(foDollar);
  euros.SetFocus();
  TypeKeys(euros, "12,5");
  euros.SetLocale(UsLocale());
  EXPECT_EQ(euros.Value(), 12.5L);
  EXPECT_EQ(euros.Text(), "12.50");
  installed.SetFocus();
  EXPECT_EQ(euros.Text(), "$12.50");

  // Back to the installed settings.
  dollars.SetLocale(SharedLocale());
  EXPECT_EQ(dollars.Text(), "1,234.50");
}

// en_IN's lakh and crore, shown and pasted back as they are shown.
TEST_F(PellixLocale, LakhGroupingIsShownAndPastedBack) {
  euros.SetLocale(CldrLocaleSettingsFor("en_IN"));
  euros.SetFormat(foDollar);
  euros.SetValue(1234567.5L);
  EXPECT_EQ(euros.Text(), "₹12,34,567.50");
  euros.SetFocus();
  services.clipboard.SetText("-₹1,23,456.25");
  euros.KeyDown(Key::V, kCtrl, {});
  installed.SetFocus();
  EXPECT_EQ(euros.Value(), -123456.25L);
  EXPECT_EQ(euros.Text(), "-₹1,23,456.25");
}

// Arabic-Indic and Persian digits typed or pasted read as their values;
// a field shows the locale's own digits only when its settings ask.
TEST_F(PellixLocale, NativeDigitsAreReadAndShownWhenAsked) {
  dollars.SetFormat(foReal);
  dollars.SetFocus();
  TypeKeys(dollars, "١٢٫٥");
  installed.SetFocus();
  EXPECT_EQ(dollars.Value(), 12.5L);
  EXPECT_EQ(dollars.Text(), "12.50");
  dollars.SetFocus();
  services.clipboard.SetText("۱۲۳۴٫۵");
  dollars.KeyDown(Key::V, kCtrl, {});
  installed.SetFocus();
  EXPECT_EQ(dollars.Value(), 1234.5L);

  euros.SetLocale(CldrLocaleSettingsFor("ar_EG", NumberDigits::Native));
  euros.SetFormat(foReal);
  euros.SetValue(1234.5L);
  EXPECT_EQ(euros.Text(), "١٢٣٤٫٥٠");
  euros.SetFocus();
  EXPECT_EQ(euros.Text(), "١٢٣٤٫٥٠");
  TypeKeys(euros, "<End><BS>٧");
  installed.SetFocus();
  EXPECT_EQ(euros.Value(), 1234.57_x);
  EXPECT_EQ(euros.Text(), "١٢٣٤٫٥٧");
  euros.SetLocale(CldrLocaleSettingsFor("ar_EG"));
  EXPECT_EQ(euros.Text(), "1234.57");
}

struct PercentRow {
  const char* name;
  const char* locale;
  const char* shown;
};

// CLDR's percent layouts, read back as they are shown.
TEST_F(PellixLocale, PercentLayoutsFollowCldr) {
  const PercentRow rows[] = {
      {"UnitedStates", "en_US", "7.75%"},
      {"Germany", "de_DE", "7,75\u00A0%"},
      {"Sweden", "sv_SE", "7,75\u00A0%"},
      {"Turkey", "tr_TR", "%7,75"},
  };
  for (const PercentRow& row : rows) {
    SCOPED_TRACE(row.name);
    euros.SetLocale(CldrLocaleSettingsFor(row.locale));
    euros.SetFormat(foPercent);
    euros.SetValue(0.0775_x);
    EXPECT_EQ(euros.Text(), row.shown);
    euros.SetFocus();
    installed.SetFocus();
    EXPECT_EQ(euros.Value(), 0.0775_x);
    euros.SetValue(-0.0775_x);
    euros.SetFocus();
    services.clipboard.SetText(std::string("-") + row.shown);
    euros.KeyDown(Key::V, kCtrl, {});
    installed.SetFocus();
    EXPECT_EQ(euros.Value(), -0.0775_x);
  }
}

LocaleSettings YearDayMonth() {
  LocaleSettings ce;
  ce.sDate = ".";
  ce.sShortDate = "yyyy.d.m";
  return ce;
}

struct YearFirstRow {
  const char* name;
  LocaleSettings settings;
  const char* blank;
  const char* shown;  // after typing 20240715, or 20241507 for year, day, month
};

// A full date typed year first fills a year-first mask and reads back; the
// month-first mask is the one the other orders keep.
TEST_F(PellixLocale, FullDatesTypedYearFirstReadBack) {
  const YearFirstRow rows[] = {
      {"Japan", CldrLocaleSettingsFor("ja_JP"), "    /  /  ", "2024/07/15"},
      {"Sweden", CldrLocaleSettingsFor("sv_SE"), "    -  -  ", "2024-07-15"},
      {"Chechen", YearDayMonth(), "    .  .  ", "2024.15.07"},
  };
  for (const YearFirstRow& row : rows) {
    SCOPED_TRACE(row.name);
    euros.SetLocale(row.settings);
    euros.SetFormat(foFullDate);
    EXPECT_EQ(euros.EditMask(), "!9999/99/99;1; ");
    EXPECT_EQ(euros.Text(), row.blank);
    euros.SetFocus();
    std::string digits(row.shown);
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    TypeKeys(euros, digits);
    installed.SetFocus();
    EXPECT_EQ(euros.Text(), row.shown);
    EXPECT_EQ(euros.AsDate(), EncodeDay(2024, 7, 15));
    euros.SetText("");
  }
  installed.SetFormat(foFullDate);
  EXPECT_EQ(installed.EditMask(), "!99/99/9999;1; ");
}

struct TypedDateRow {
  const char* name;
  const char* locale;  // CLDR's
  TFormat format;
  const char* typed;
  const char* shown;
};

// Short and full dates typed year first read back as the day typed, and a
// program's date of that day is shown as it was typed: the two-digit year
// first too.
TEST_F(PellixLocale, DatesTypedYearFirstShowAsAProgramsDateDoes) {
  const TypedDateRow rows[] = {
      {"KoreaShort", "ko_KR", foDate, "970715", "97.07.15"},
      {"KoreaFull", "ko_KR", foFullDate, "19970715", "1997.07.15"},
      {"ChinaShort", "zh_CN", foDate, "970715", "97/07/15"},
      {"ChinaFull", "zh_CN", foFullDate, "19970715", "1997/07/15"},
      {"SwedenShort", "sv_SE", foDate, "970715", "97-07-15"},
      {"HungaryShort", "hu_HU", foDate, "970715", "97.07.15"},
      {"HungaryFull", "hu_HU", foFullDate, "19970715", "1997.07.15"},
  };
  const double day = EncodeDay(1997, 7, 15);
  for (const TypedDateRow& row : rows) {
    SCOPED_TRACE(row.name);
    euros.SetLocale(CldrLocaleSettingsFor(row.locale));
    euros.SetFormat(row.format);
    euros.SetText("");
    euros.SetFocus();
    TypeKeys(euros, row.typed);
    installed.SetFocus();
    EXPECT_EQ(euros.Text(), row.shown);
    EXPECT_EQ(euros.AsDate(), day);
    EXPECT_EQ(DateText(row.format, day, euros.Locale()), row.shown);
  }
}

struct NativeDigitsRow {
  const char* name;
  const char* locale;  // CLDR's
  NumberDigits shown;
  TFormat format;
  bool paste;
  const char* input;
  const char* text;
  double date;  // AsDate, or AsTime for a time
};

// Digits of any script typed or pasted into a mask are taken as their
// values, held in the digits the settings show, and read back.
TEST_F(PellixLocale, NativeDigitsFillDateAndTimeMasks) {
  const double july15 = EncodeDay(2024, 7, 15);
  const double evening = (22 * 60 + 30) / 1440.0;
  using enum NumberDigits;
  const NativeDigitsRow rows[] = {
      {"ArabicTypedShownLatin", "ar_EG", Latin, foFullDate, false, "١٥٠٧٢٠٢٤", "15/07/2024",
       july15},
      {"ArabicTypedShownNative", "ar_EG", Native, foFullDate, false, "١٥٠٧٢٠٢٤", "١٥/٠٧/٢٠٢٤",
       july15},
      {"LatinTypedShownNative", "ar_EG", Native, foDate, false, "150797", "١٥/٠٧/٩٧",
       EncodeDay(1997, 7, 15)},
      {"ArabicPasted", "ar_EG", Native, foFullDate, true, "١٥/٠٧/٢٠٢٤", "١٥/٠٧/٢٠٢٤", july15},
      // The marks a right-to-left date is copied with order it and are no input.
      {"ArabicPastedWithBidiMarks", "ar_EG", Native, foFullDate, true,
       "\u200F١٥/\u200F٠٧/\u200F٢٠٢٤\u061C", "١٥/٠٧/٢٠٢٤", july15},
      {"PersianTyped", "fa_IR", Latin, foFullDate, false, "۲۰۲۴۰۷۱۵", "2024/07/15", july15},
      {"PersianPastedShownNative", "fa_IR", Native, foFullDate, true, "۲۰۲۴/۰۷/۱۵", "۲۰۲۴/۰۷/۱۵",
       july15},
      {"ArabicTime", "ar_EG", Native, foTime, false, "٢٢٣٠", "٢٢:٣٠ ", evening},
      {"PersianTimePasted", "fa_IR", Latin, foTime, true, "۲۲:۳۰", "22:30 ", evening},
  };
  for (const NativeDigitsRow& row : rows) {
    SCOPED_TRACE(row.name);
    euros.SetLocale(CldrLocaleSettingsFor(row.locale, row.shown));
    euros.SetFormat(foText);
    euros.SetText("");
    euros.SetFormat(row.format);
    euros.SetFocus();
    const int beeps = services.Beeps();
    if (row.paste) {
      services.clipboard.SetText(row.input);
      euros.KeyDown(Key::V, kCtrl, {});
    } else {
      TypeKeys(euros, row.input);
    }
    installed.SetFocus();
    EXPECT_EQ(euros.Text(), row.text);
    EXPECT_EQ(row.format == foTime ? euros.AsTime() : euros.AsDate(), row.date);
    EXPECT_EQ(services.Beeps(), beeps);
  }
}

// A character that is no decimal digit is refused at a digit position with
// the beep, whatever it looks like; the digits typed follow the settings.
TEST_F(PellixLocale, PhoneDigitsAreDecimalDigitsInTheSettingsDigits) {
  euros.SetLocale(CldrLocaleSettingsFor("ar_EG", NumberDigits::Native));
  euros.SetFormat(foPhone);
  euros.SetFocus();
  for (const char* refused : {"²", "Ⅳ", "٫"}) {
    const int beeps = services.Beeps();
    TypeKeys(euros, refused);
    EXPECT_EQ(services.Beeps(), beeps + 1) << refused;
  }
  TypeKeys(euros, "٥٥٥");
  EXPECT_EQ(euros.Text(), "(٥٥٥)   -    ");
  // Settings of other digits show the number in theirs.
  euros.SetLocale(CldrLocaleSettingsFor("ar_EG"));
  EXPECT_EQ(euros.Text(), "(555)   -    ");
}

// A date a program writes, and one the field steps, shows the era's year.
TEST_F(PellixLocale, BuddhistYearsAreShownAsTheyAreRead) {
  euros.SetLocale(CldrLocaleSettingsFor("th_TH"));
  euros.SetFormat(foFullDate);
  euros.SetText("15/07/2567");
  EXPECT_EQ(euros.AsDate(), EncodeDay(2024, 7, 15));
  euros.SetStepping(true);
  euros.SetFocus();
  TypeKeys(euros, "<Home><Up>");
  EXPECT_EQ(euros.Text(), "16/07/2567");
  EXPECT_EQ(euros.AsDate(), EncodeDay(2024, 7, 16));
  euros.SetLocale(UsLocale());
  EXPECT_EQ(euros.Text(), "07/16/2024");
}

}  // namespace
}  // namespace pellix
