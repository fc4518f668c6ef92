// PellixEdit steps as a spin box and a date edit do: keys and the wheel, within the limits, the
// section under the caret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/runtime/LocaleSettings.h"
#include "widgets/PellixEdit.h"

namespace pellix {
namespace {

class PellixEditStepping : public ::testing::Test {
 protected:
  PellixEditStepping() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }

  void Wheel(int notches) {
    const QPointF at(edit->width() / 2.0, edit->height() / 2.0);
    QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
  }

  ScopedLocale us{UsLocale()};
  QWidget window;
  PellixEdit* edit = new PellixEdit;
  PellixEdit* other = new PellixEdit;
};

TEST_F(PellixEditStepping, KeysAndTheWheelStepANumberWithinItsLimits) {
  edit->setFormat(PellixEdit::Dollar);
  edit->setSingleStep(0.25);
  edit->setMaxValue(12);
  edit->setValue(10);
  QSignalSpy values(edit, &PellixEdit::valueChanged);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->value(), 10.25);
  EXPECT_EQ(edit->text(), QStringLiteral("10.25"));
  QTest::keyClick(edit, Qt::Key_PageUp);
  EXPECT_EQ(edit->value(), 12);
  Wheel(-2);
  EXPECT_EQ(edit->value(), 11.5);
  EXPECT_EQ(values.count(), 3);
  // What was typed is what steps.
  QTest::keyClicks(edit, "3");
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->value(), 2.75);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(edit->text(), QStringLiteral("$2.75"));
}

TEST_F(PellixEditStepping, TheWheelOverAFieldNotBeingEditedChangesNothing) {
  edit->setFormat(PellixEdit::Integer);
  edit->setValue(5);
  Wheel(3);
  EXPECT_EQ(edit->value(), 5);
}

TEST_F(PellixEditStepping, ADateStepsTheSectionUnderTheCaret) {
  edit->setFormat(PellixEdit::FullDate);
  edit->setDate(QDate(2024, 1, 31));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->date(), QDate(2024, 2, 29));
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Left);
  Wheel(-1);
  EXPECT_EQ(edit->date(), QDate(2023, 2, 28));
}

TEST_F(PellixEditStepping, SteppingCanBeTurnedOff) {
  edit->setFormat(PellixEdit::Integer);
  edit->setValue(5);
  edit->setStepping(false);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Up);
  Wheel(1);
  EXPECT_EQ(edit->value(), 5);
}

}  // namespace
}  // namespace pellix
