// What PellixEdit gives as a spin box and a date edit do: stepping by keys and the wheel, within
// the limits and in the section under the caret; the calendar popup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// Two fields in one column. The tests work on `edit`, while `other` takes the focus at the start,
// so `edit` begins as a field nobody is editing, and later gives Tab somewhere to go. Steps come
// from key clicks or from Wheel, and each test reads the value, date or text back.
class SpinAndDateEdit : public ::testing::Test {
 protected:
  SpinAndDateEdit() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }

  // One event carries all the notches: Wheel(-2) sends a single angle delta of -240, at 120 a
  // notch. It goes straight to `edit`, with or without the focus.
  void Wheel(int notches) {
    const QPointF at(edit->width() / 2.0, edit->height() / 2.0);
    QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
  }

  ScopedLocale us{UsLocale()};
  QWidget window;
  // Created without a parent; the layout hands both fields to the window, which deletes them.
  PellixEdit* edit = new PellixEdit;
  PellixEdit* other = new PellixEdit;
};

TEST_F(SpinAndDateEdit, KeysAndTheWheelStepANumberWithinItsLimits) {
  edit->setFormat(PellixEdit::Dollar);
  edit->setSingleStep(0.25);
  edit->setMaxValue(12);
  edit->setValue(10);
  QSignalSpy values(edit, &PellixEdit::valueChanged);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->value(), 10.25);
  // While the field is being edited the text has no dollar sign; that comes back on leaving, as
  // the end of the test shows.
  EXPECT_EQ(edit->text(), QStringLiteral("10.25"));
  QTest::keyClick(edit, Qt::Key_PageUp);
  // The step from 10.25 stops at the maximum.
  EXPECT_EQ(edit->value(), 12);
  Wheel(-2);
  // Two notches of 0.25 down from 12.
  EXPECT_EQ(edit->value(), 11.5);
  // Up, Page Up and the wheel make one change each; the two notches arrive together and count
  // once.
  EXPECT_EQ(values.count(), 3);
  // What was typed is what steps.
  QTest::keyClicks(edit, "3");
  // The typed 3 replaces the whole text, and Down reads it before stepping: 3 - 0.25 is 2.75,
  // where the old value would have given 11.25.
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->value(), 2.75);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(edit->text(), QStringLiteral("$2.75"));
}

TEST_F(SpinAndDateEdit, TheWheelOverAFieldNotBeingEditedChangesNothing) {
  edit->setFormat(PellixEdit::Integer);
  edit->setValue(5);
  // The focus is on `other`, so scrolling past the field must not alter it.
  Wheel(3);
  EXPECT_EQ(edit->value(), 5);
}

TEST_F(SpinAndDateEdit, ADateStepsTheSectionUnderTheCaret) {
  edit->setFormat(PellixEdit::FullDate);
  edit->setDate(QDate(2024, 1, 31));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Home);
  // Home puts the caret in the month. January 31 becomes February, which has no 31st, so the day
  // falls back to the 29th of a leap year.
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->date(), QDate(2024, 2, 29));
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Left);
  // The caret is now inside the year. 2023 has no February 29, so the day is cut to 28.
  Wheel(-1);
  EXPECT_EQ(edit->date(), QDate(2023, 2, 28));
}

TEST_F(SpinAndDateEdit, SteppingCanBeTurnedOff) {
  edit->setFormat(PellixEdit::Integer);
  edit->setValue(5);
  edit->setStepping(false);
  // Focused, so that a lack of focus cannot be what stops the steps.
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Up);
  Wheel(1);
  EXPECT_EQ(edit->value(), 5);
}

TEST_F(SpinAndDateEdit, TheCalendarPopupWritesTheDateChosen) {
  edit->setFormat(PellixEdit::Date);
  edit->setCalendarPopup(true);
  edit->setDate(QDate(2024, 3, 15));
  auto* button = edit->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  QSignalSpy edited(edit, &PellixEdit::textEdited);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
  auto* calendar = edit->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 15));
  // The calendar's own keys: the next day, chosen with Return.
  QTest::keyClick(calendar->focusWidget(), Qt::Key_Right);
  // Keys go to the part of the calendar that holds its focus, not to the calendar widget itself.
  QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("03/16/24"));
  EXPECT_EQ(edit->date(), QDate(2024, 3, 16));
  // Choosing a date counts as one edit by the user, however many parts of the text it changes.
  EXPECT_EQ(edited.count(), 1);
  EXPECT_TRUE(edit->hasFocus());
  // The button opens it too; other formats have none.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(calendar->isVisible());
  // Escape closes the popup and leaves the date as it was.
  QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(edit->date(), QDate(2024, 3, 16));
  edit->setFormat(PellixEdit::Integer);
  EXPECT_FALSE(button->isVisible());
}

}  // namespace
}  // namespace pellix
