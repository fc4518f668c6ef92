// PellixEdit bound to a model: QDataWidgetMapper reads what the user typed on Tab and on submit()
// and overwrites nothing the user left alone; interpretText, limits and impossible dates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataWidgetMapper>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

enum Column { kAmount, kDate, kTime, kColumns };

// A record form as a Qt program binds one: an amount, a date of two-digit
// years, a time with seconds, then a line edit to tab to.
class FormBindingTest : public ::testing::Test {
 protected:
  FormBindingTest() : model(1, kColumns) {
    model.setData(model.index(0, kAmount), 100.0);
    model.setData(model.index(0, kDate), QDate(2024, 3, 15));
    model.setData(model.index(0, kTime), QTime(10, 25, 30));
    amount->setFormat(PellixEdit::Dollar);
    date->setFormat(PellixEdit::Date);
    time->setFormat(PellixEdit::MilitaryTime);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(amount), static_cast<QWidget*>(date),
                       static_cast<QWidget*>(time), static_cast<QWidget*>(after)}) {
      layout->addWidget(w);
    }
    mapper.setModel(&model);
    mapper.addMapping(amount, kAmount);
    mapper.addMapping(date, kDate);
    mapper.addMapping(time, kTime);
    mapper.toFirst();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    after->setFocus();
  }

  QVariant Held(int column) const { return model.data(model.index(0, column)); }

  ScopedLocale us{UsLocale()};
  QStandardItemModel model;
  QWidget window;
  PellixEdit* amount = new PellixEdit;
  PellixEdit* date = new PellixEdit;
  PellixEdit* time = new PellixEdit;
  QLineEdit* after = new QLineEdit;
  QDataWidgetMapper mapper;
};

TEST_F(FormBindingTest, ShowsTheModelsValuesInTheirTypes) {
  EXPECT_EQ(amount->text(), QStringLiteral("$100.00"));
  EXPECT_EQ(date->text(), QStringLiteral("03/15/24"));
  EXPECT_EQ(date->date(), QDate(2024, 3, 15));
  EXPECT_EQ(time->text(), QStringLiteral("10:25:30"));
  EXPECT_EQ(time->content(), QVariant(QTime(10, 25, 30)));
}

TEST_F(FormBindingTest, TabSubmitsEveryEditAtOnceAndOverwritesNothingElse) {
  amount->setFocus();
  QTest::keyClicks(amount, "555");
  QTest::keyClick(amount, Qt::Key_Tab);
  EXPECT_EQ(Held(kAmount), QVariant(555.0));
  // Tabbing through the date and the time changes neither: not the century
  // the two-digit year cannot show, nor the seconds.
  QTest::keyClick(date, Qt::Key_Tab);
  QTest::keyClick(time, Qt::Key_Tab);
  EXPECT_EQ(Held(kDate), QVariant(QDate(2024, 3, 15)));
  EXPECT_EQ(Held(kTime), QVariant(QTime(10, 25, 30)));
  amount->setFocus();
  QTest::keyClicks(amount, "666");
  QTest::keyClick(amount, Qt::Key_Enter);
  // The mapper's delegate commits on Enter once the event loop runs, as it
  // does a line edit's.
  QCoreApplication::processEvents();
  EXPECT_EQ(Held(kAmount), QVariant(666.0));
}

TEST_F(FormBindingTest, ATwoDigitYearKeepsTheCenturyOfTheModelsDate) {
  date->setFocus();
  QTest::keyClick(date, Qt::Key_Home);
  QTest::keyClicks(date, "0316");
  QTest::keyClick(date, Qt::Key_Tab);
  EXPECT_EQ(date->text(), QStringLiteral("03/16/24"));
  EXPECT_EQ(Held(kDate), QVariant(QDate(2024, 3, 16)));
  // An epoch the program set decides instead.
  date->setEpoch(1930);
  EXPECT_EQ(date->date(), QDate(2024, 3, 16));
  date->setEpoch(1920);
  EXPECT_EQ(date->date(), QDate(1924, 3, 16));
}

TEST_F(FormBindingTest, SubmitTakesTheEditInProgress) {
  mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
  time->setFocus();
  QTest::keyClicks(time, "235958");
  amount->setFocus();
  QTest::keyClicks(amount, "12.5");
  ASSERT_TRUE(amount->hasFocus());
  EXPECT_TRUE(mapper.submit());
  EXPECT_EQ(Held(kAmount), QVariant(12.5));
  EXPECT_EQ(Held(kDate), QVariant(QDate(2024, 3, 15)));
  EXPECT_EQ(Held(kTime), QVariant(QTime(23, 59, 58)));
}

TEST_F(FormBindingTest, InterpretTextStoresTheTypedValueWithoutLeaving) {
  QSignalSpy values(amount, &PellixEdit::valueChanged);
  amount->setFocus();
  QTest::keyClicks(amount, "42.5");
  // What the user typed is what a caller reads, before anything is stored.
  EXPECT_EQ(amount->value(), 42.5);
  EXPECT_EQ(values.count(), 0);
  amount->interpretText();
  EXPECT_EQ(values.count(), 1);
  EXPECT_EQ(values.front().front().toDouble(), 42.5);
  EXPECT_EQ(amount->text(), QStringLiteral("42.5"));
  EXPECT_TRUE(amount->hasFocus());
  // Read once: leaving stores nothing new.
  QTest::keyClick(amount, Qt::Key_Tab);
  EXPECT_EQ(values.count(), 1);
  EXPECT_EQ(amount->text(), QStringLiteral("$42.50"));
}

TEST_F(FormBindingTest, ANumberBeyondTheLimitsIsRefusedVisiblyAndTheModelGetsTheLimit) {
  amount->setMaxValue(100000);
  QSignalSpy rejected(amount, &PellixEdit::inputRejected);
  QSignalSpy acceptable(amount, &PellixEdit::acceptableInputChanged);
  amount->setFocus();
  QTest::keyClicks(amount, "200000");
  EXPECT_FALSE(amount->hasAcceptableInput());
  EXPECT_EQ(acceptable.count(), 1);
  EXPECT_EQ(amount->value(), 100000);
  EXPECT_EQ(rejected.count(), 0);
  QTest::keyClick(amount, Qt::Key_Tab);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(amount->text(), QStringLiteral("$100,000.00"));
  EXPECT_EQ(Held(kAmount), QVariant(100000.0));
  EXPECT_TRUE(amount->hasAcceptableInput());
  EXPECT_EQ(acceptable.count(), 2);
}

TEST_F(FormBindingTest, AtLeastZeroCanBeSaid) {
  amount->setMinAtZero(true);
  amount->setValue(-5);
  EXPECT_EQ(amount->value(), 0);
  QSignalSpy rejected(amount, &PellixEdit::inputRejected);
  amount->setFocus();
  QTest::keyClicks(amount, "-3");
  QTest::keyClick(amount, Qt::Key_Tab);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(amount->value(), 0);
  // Without it a minValue of 0 is no bound, as in the form descriptions.
  amount->setMinAtZero(false);
  amount->setValue(-5);
  EXPECT_EQ(amount->value(), -5);
}

struct InvalidRow {
  const char* name;
  PellixEdit::Format format;
  const char* typed;
  const char* description;
};

class FormBindingInvalid : public FormBindingTest,
                           public ::testing::WithParamInterface<InvalidRow> {};

TEST_P(FormBindingInvalid, AnImpossibleDateOrTimeIsShownAndToldUntilCorrected) {
  const InvalidRow& row = GetParam();
  date->setFormat(row.format);
  date->clear();
  QSignalSpy acceptable(date, &PellixEdit::acceptableInputChanged);
  date->setFocus();
  QTest::keyClicks(date, row.typed);
  QTest::keyClick(date, Qt::Key_Tab);
  EXPECT_FALSE(date->hasAcceptableInput()) << date->text().toStdString();
  EXPECT_EQ(acceptable.count(), 1);
  EXPECT_EQ(date->accessibleDescription(), QString::fromUtf8(row.description));
  EXPECT_FALSE(date->content().toDate().isValid() || date->content().toTime().isValid());
  // The frame is red.
  const QImage image = date->grab().toImage();
  const QColor corner = image.pixelColor(1, image.height() / 2);
  EXPECT_GT(corner.red(), 150);
  EXPECT_LT(corner.green(), 60);
  // The text stays for the user to correct.
  date->setFocus();
  date->clear();
  EXPECT_TRUE(date->hasAcceptableInput());
  EXPECT_EQ(acceptable.count(), 2);
  EXPECT_EQ(date->accessibleDescription(), QString());
}

INSTANTIATE_TEST_SUITE_P(Rows, FormBindingInvalid,
                         ::testing::Values(InvalidRow{"MonthAndDayOutOfRange", PellixEdit::Date,
                                                      "1399", "Not a valid date"},
                                           InvalidRow{"NoMonth", PellixEdit::FullDate, "  0102",
                                                      "Not a valid date"},
                                           InvalidRow{"HourAndMinuteOutOfRange", PellixEdit::Time,
                                                      "2561", "Not a valid time"}),
                         [](const auto& row) { return row.param.name; });

// A record whose cell holds nothing yet (no data, or a database's NULL of
// the column's type), tabbed through with or without an edit.
struct EmptyRow {
  const char* name;
  Column column;
  QVariant held;
  const char* typed;  // empty: tabbed through only
  QVariant after;     // invalid: still empty
};

class FormBindingEmpty : public FormBindingTest, public ::testing::WithParamInterface<EmptyRow> {};

TEST_P(FormBindingEmpty, AnEmptyCellStaysEmptyUnlessTheUserFillsIt) {
  const EmptyRow& row = GetParam();
  model.insertRow(1);
  model.setData(model.index(1, row.column), row.held);
  mapper.setCurrentIndex(1);
  amount->setFocus();
  for (PellixEdit* field : {amount, date, time}) {
    if (field == mapper.mappedWidgetAt(row.column)) QTest::keyClicks(field, row.typed);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  mapper.submit();
  const QVariant held = model.data(model.index(1, row.column));
  if (row.after.isValid()) {
    EXPECT_EQ(held, row.after);
  } else {
    EXPECT_TRUE(!held.isValid() || held.isNull()) << held.toString().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormBindingEmpty,
    ::testing::Values(
        EmptyRow{"AmountWithNoData", kAmount, QVariant(), "", QVariant()},
        EmptyRow{"DateWithNoData", kDate, QVariant(), "", QVariant()},
        EmptyRow{"TimeWithNoData", kTime, QVariant(), "", QVariant()},
        EmptyRow{"AmountNull", kAmount, QVariant(QMetaType::fromType<double>()), "", QVariant()},
        EmptyRow{"DateNull", kDate, QVariant(QMetaType::fromType<QDate>()), "", QVariant()},
        EmptyRow{"AmountTyped", kAmount, QVariant(), "5", QVariant(5.0)},
        EmptyRow{"ZeroTyped", kAmount, QVariant(), "0", QVariant(0.0)},
        EmptyRow{"TimeTyped", kTime, QVariant(), "102530", QVariant(QTime(10, 25, 30))}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellix
