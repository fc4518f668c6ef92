// The currencies example works as its reader expects: three currencies side by side, each shown
// and read back in its own conventions, whatever the program installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

#include "examples/currencies/CurrenciesWindow.h"
#include "tests/support/GermanSettings.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// What the program installed and the desktop's locale: the fields' own
// locales decide what they show, also where one of them is the default.
struct ProgramRow {
  const char* name;
  LocaleSettings installed;
  QLocale standard;
};

class CurrenciesExample : public ::testing::TestWithParam<ProgramRow> {
 protected:
  CurrenciesExample() : installed(GetParam().installed) {
    QLocale::setDefault(GetParam().standard);
  }
  ~CurrenciesExample() override { QLocale::setDefault(before); }

  const QLocale before;
  ScopedLocale installed;
};

struct Typed {
  const char* keys;
  double value;
  const char* shown;
};

TEST_P(CurrenciesExample, EachFieldShowsAndReadsItsOwnCurrency) {
  CurrenciesWindow window;
  PellixEdit* const fields[] = {window.dollars(), window.euros(), window.yen()};
  const char* const shown[] = {"$1,234.50", "1.234,50 €", "¥1,235"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->text(), QString::fromUtf8(shown[i])) << i;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // Each typed in its own conventions: the euro's decimal comma, the yen's
  // whole amounts; the others keep their values, and those left keep
  // their texts.
  const Typed typed[] = {
      {"99.5", 99.5, "$99.50"}, {"4321,5", 4321.5, "4.321,50 €"}, {"5000", 5000, "¥5,000"}};
  for (int i = 0; i < 3; ++i) {
    fields[i]->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(fields[i], typed[i].keys);
    QTest::keyClick(fields[i], Qt::Key_Tab);
    for (int j = 0; j < 3; ++j) {
      if (j <= i) {
        EXPECT_EQ(fields[j]->value(), typed[j].value) << "typed into " << i << ", field " << j;
        if (!fields[j]->hasFocus()) {
          EXPECT_EQ(fields[j]->text(), QString::fromUtf8(typed[j].shown)) << j;
        }
      } else {
        EXPECT_EQ(fields[j]->value(), 1234.5) << "typed into " << i << ", field " << j;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CurrenciesExample,
    ::testing::Values(
        ProgramRow{"NothingInstalled", LocaleSettings{}, QLocale::c()},
        ProgramRow{"AmericanProgram", UsLocale(), QLocale(QLocale::English, QLocale::UnitedStates)},
        ProgramRow{"GermanProgram", GermanSettings(), QLocale(QLocale::German, QLocale::Germany)}),
    [](const ::testing::TestParamInfo<ProgramRow>& row) { return row.param.name; });

}  // namespace
}  // namespace pellix
