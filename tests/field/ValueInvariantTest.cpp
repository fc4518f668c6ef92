// A value changes only when the user changes it, for every format, under a
// table of locales and for seeded random values:
//  (a) focus in and out with no edit leaves Value, the typed views and the
//      text bit for bit as they were;
//  (b) what a numeric field shows, typed back by a user into the emptied
//      field, reads back as the value shown, to the digits shown;
//  (c) a date or a time typed into its mask reads back as that day or time.
// (a) is checked again after every (b) and (c).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"
#include <pellix/DayNumbers.h>
#include <pellix/LocaleLoading.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

struct LocaleRow {
  const char* name;
  const char* posix;  // none for the C locale
};

LocaleSettings SettingsOf(const LocaleRow& row) {
  return row.posix ? SettingsFromPosixLocale(row.posix, row.posix, row.posix) : LocaleSettings{};
}

// The ten significant bytes of an extended; the rest is padding.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Integers, cents, 18-digit values, negatives of each, the bounds of the
// views, values far beyond them and zero.
std::vector<Extended> ValuesOf(std::mt19937_64& random) {
  std::vector<Extended> values = {0,        0,          127,         -128,     126.5L,    32767,
                                  -32768,   2147483647, -2147483647, 1.7e38_x, -3.4e38_x, 1.7e308_x,
                                  1e4000_x, -1e4000_x,  1e-40_x,     0.005_x,  -0.004_x};
  for (int i = 0; i < 100; ++i) {
    const auto integer =
        static_cast<Extended>(static_cast<std::int64_t>(random() % 2000000001) - 1000000000);
    values.push_back(integer);
    values.push_back(integer / 100);
    const auto eighteen =
        static_cast<Extended>(random() % 900000000000000000u + 100000000000000000u);
    Extended scale = 1;
    for (auto k = random() % 25; k > 0; --k) scale *= 10;
    const Extended scaled = eighteen / scale;
    values.push_back(scaled);
    values.push_back(-scaled);
  }
  return values;
}

class ValueInvariant : public ::testing::TestWithParam<LocaleRow> {
 protected:
  ValueInvariant() {
    field.SetParent(&form);
    next.SetParent(&form);
    field.SetClock(clock);
    next.SetFocus();
  }
  ~ValueInvariant() override {
    std::cout << "[ invariant ] " << GetParam().name << ": " << roundTrips << " round trips, "
              << typedBack << " numbers typed back, " << datesTyped << " dates and times typed\n";
  }

  void Enter() { field.SetFocus(); }
  void Leave() { next.SetFocus(); }

  // (a)
  void ExpectRoundTripKeepsAll(const std::string& what) {
    const Extended value = field.Value();
    const TypedViews views = field.Views();
    const std::string text = field.Text();
    Enter();
    Leave();
    EXPECT_TRUE(SameBits(field.Value(), value)) << what;
    EXPECT_EQ(field.Views(), views) << what;
    EXPECT_EQ(field.Text(), text) << what;
    ++roundTrips;
  }

  // (b) for the numeric formats, then (a).
  void CheckNumbers(TFormat format) {
    bool zeroShown = false;
    for (const Extended value : ValuesOf(random)) {
      field.SetFormat(format);
      field.SetDigits(random() % 2 ? 8 : 18);
      field.SetDecimals(
          static_cast<std::int16_t>(std::vector{0, 2, 7}[static_cast<std::size_t>(random() % 3)]));
      field.SetRoundValue(random() % 2);
      // The zeros come shown and blanked in turn.
      field.SetShowZero(value == 0 ? (zeroShown = !zeroShown) : random() % 2 == 0);
      field.SetValue(value);
      const std::string shown = field.Text();
      const std::string what = "format " + std::to_string(format) + ", shown '" + shown + "'";
      ExpectRoundTripKeepsAll(what);
      if (shown.empty()) continue;
      Enter();
      TypeKeys(field, "<BS>");
      const int beeps = services.Beeps();
      field.KeyDown(Key::None, kNoModifier, shown);
      Leave();
      EXPECT_EQ(field.Text(), shown) << what << " typed back";
      EXPECT_EQ(services.Beeps(), beeps) << what << " typed back";
      ++typedBack;
      ExpectRoundTripKeepsAll(what + " typed back");
    }
  }

  // (c) for the date formats, then (a). A full date's mask puts a year-first
  // locale's year first; the short date's keeps two digits for it, which
  // year-first settings read as a year of the 1900s.
  void CheckDates(TFormat format, int firstYear, int lastYear, int yearDigits) {
    const DateOrder order = CurrentReadingSettings().date_order;
    if (order == DateOrder::YearFirst && yearDigits == 2) firstYear = 1900, lastYear = 1999;
    for (int i = 0; i < 150; ++i) {
      const int year =
          firstYear + static_cast<int>(random() % static_cast<unsigned>(lastYear - firstYear + 1));
      const int month = 1 + static_cast<int>(random() % 12);
      const int day = 1 + static_cast<int>(random() % 28);
      const auto two = [](int n) { return std::to_string(n / 10) + std::to_string(n % 10); };
      std::string y = std::to_string(year % (yearDigits == 2 ? 100 : 10000));
      y.insert(0, static_cast<std::size_t>(yearDigits) - y.size(), '0');
      const std::string typed = order == DateOrder::DayFirst    ? two(day) + two(month) + y
                                : order == DateOrder::YearFirst ? y + two(month) + two(day)
                                                                : two(month) + two(day) + y;
      double expected = 0;
      ASSERT_TRUE(DayNumber(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                            static_cast<std::uint16_t>(day), expected));
      TypeIntoMask(format, typed);
      ++datesTyped;
      EXPECT_EQ(field.AsDate(), expected) << typed << " into '" << field.Text() << "'";
      ExpectRoundTripKeepsAll(field.Text());
    }
  }

  // (c) for the time format, then (a): a 24-hour time with the letter left
  // blank, or a 12-hour one with the designator's first letter.
  void CheckTimes() {
    for (int i = 0; i < 150; ++i) {
      const int hour = static_cast<int>(random() % 24);
      const int minute = static_cast<int>(random() % 60);
      const bool twelve = random() % 2;
      const int shownHour = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
      std::string typed = std::to_string(shownHour / 10) + std::to_string(shownHour % 10) +
                          std::to_string(minute / 10) + std::to_string(minute % 10);
      if (twelve) typed += hour < 12 ? "a" : "p";
      TypeIntoMask(foTime, typed);
      ++datesTyped;
      EXPECT_EQ(field.AsTime(), (hour * 60 + minute) * 60000 / 86400000.0)
          << typed << " into '" << field.Text() << "'";
      ExpectRoundTripKeepsAll(field.Text());
    }
  }

  // (a) for the formats whose views are all 0, over typed texts.
  void CheckTexts(TFormat format) {
    for (int i = 0; i < 30; ++i) {
      std::string typed;
      for (int n = static_cast<int>(random() % 12); n > 0; --n) {
        typed += static_cast<char>('0' + random() % 10);
        if (format == foText && random() % 3 == 0) typed += " -.,$%aZ"[random() % 8];
      }
      field.SetValue(static_cast<Extended>(random() % 1000) / 8);
      TypeIntoMask(format, typed);
      ExpectRoundTripKeepsAll(field.Text());
    }
  }

  void TypeIntoMask(TFormat format, const std::string& typed) {
    field.SetFormat(format);
    field.SetText("");
    Enter();
    field.KeyDown(Key::None, kNoModifier, typed);
    Leave();
  }

  ScopedLocale locale{SettingsOf(GetParam())};
  FixedClock clock{1997};
  TestServices services;
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
  TPellix& field = *new TPellix(&form);
  TPellix& next = *new TPellix(&form);
  std::mt19937_64 random{20};
  int roundTrips = 0;
  int typedBack = 0;
  int datesTyped = 0;
};

TEST_P(ValueInvariant, HoldsForEveryFormat) {
  // A locale the system lacks would quietly test the C locale again.
  if (GetParam().posix) {
    ASSERT_NE(CurrentLocale(), LocaleSettings{}) << GetParam().posix;
  }
  for (const TFormat format : {foReal, foInteger, foDollar, foPercent}) CheckNumbers(format);
  CheckDates(foDate, 1900, 1999, 2);
  CheckDates(foFullDate, 100, 9999, 4);
  CheckTimes();
  for (const TFormat format : {foText, foMTime, foPhone, foSocial}) CheckTexts(format);
}

// The C locale, the usual ones, and three of glibc's with unusual
// separators: Arabic ones, a no-break space beside a decimal point, and no
// thousands separator for numbers.
INSTANTIATE_TEST_SUITE_P(
    Locales, ValueInvariant,
    ::testing::Values(LocaleRow{"C", nullptr}, LocaleRow{"en_US", "en_US.UTF-8"},
                      LocaleRow{"de_DE", "de_DE.UTF-8"}, LocaleRow{"fr_FR", "fr_FR.UTF-8"},
                      LocaleRow{"de_CH", "de_CH.UTF-8"}, LocaleRow{"pt_BR", "pt_BR.UTF-8"},
                      LocaleRow{"ja_JP", "ja_JP.UTF-8"}, LocaleRow{"ps_AF", "ps_AF"},
                      LocaleRow{"es_MX", "es_MX.UTF-8"}, LocaleRow{"bg_BG", "bg_BG.UTF-8"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellix
