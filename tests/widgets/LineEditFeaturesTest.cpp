// What PellixEdit gives as a line edit does: the placeholder text and the clear button, on the
// pixels a user sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// The pixels inside the frame, left of `right`, for which `is` holds.
int Count(PellixEdit& edit, const std::function<bool(QColor)>& is, int right = -1) {
  const QImage image = edit.grab().toImage();
  if (right < 0) right = image.width() - 3;
  int n = 0;
  for (int y = 3; y < image.height() - 3; ++y) {
    for (int x = 3; x < right; ++x) n += is(image.pixelColor(x, y)) ? 1 : 0;
  }
  return n;
}

bool Grey(QColor c) {
  return std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16 &&
         c.red() > 60 && c.red() < 200;
}

bool Dark(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

class LineEditFeatures : public ::testing::Test {
 protected:
  LineEditFeatures() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.resize(300, 80);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }

  ScopedLocale us{UsLocale()};
  QWidget window;
  PellixEdit* edit = new PellixEdit;
  PellixEdit* other = new PellixEdit;
};

TEST_F(LineEditFeatures, ThePlaceholderShowsWhileTheFieldIsBlankFocusedOrNot) {
  EXPECT_EQ(Count(*edit, Grey), 0);
  edit->setPlaceholderText(QStringLiteral("Customer name"));
  const int shown = Count(*edit, Grey);
  EXPECT_GT(shown, 30);
  edit->setFocus();
  EXPECT_GT(Count(*edit, Grey), 30);
  QTest::keyClicks(edit, "Ann");
  EXPECT_LT(Count(*edit, Grey), shown / 2);
}

TEST_F(LineEditFeatures, AMaskedFieldShowsThePlaceholderForItsTemplateUntilEdited) {
  edit->setFormat(PellixEdit::Date);
  EXPECT_GT(Count(*edit, Dark), 5);  // the template's separators
  edit->setPlaceholderText(QStringLiteral("Due date"));
  EXPECT_EQ(Count(*edit, Dark), 0);
  EXPECT_GT(Count(*edit, Grey), 30);
  edit->setFocus();
  EXPECT_GT(Count(*edit, Dark), 5);
}

TEST_F(LineEditFeatures, TheClearButtonClearsAsTheUserWouldAndTheTextKeepsClearOfIt) {
  edit->setFormat(PellixEdit::Dollar);
  edit->setClearButtonEnabled(true);
  auto* button = edit->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());
  edit->setValue(8888888);
  EXPECT_TRUE(button->isVisible());
  // The right-aligned amount ends left of the button.
  EXPECT_GT(Count(*edit, Dark, button->x()), 20);
  // The button's own icon aside: the field's text stops short of its room.
  button->hide();
  EXPECT_EQ(Count(*edit, Dark) - Count(*edit, Dark, button->x()), 0);
  button->show();
  QSignalSpy edited(edit, &PellixEdit::textEdited);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(edit->value(), 0);
  EXPECT_EQ(edited.count(), 1);
  EXPECT_TRUE(edit->hasFocus());
  other->setFocus();
  EXPECT_EQ(edit->text(), QString());
  EXPECT_FALSE(button->isVisible());
}

}  // namespace
}  // namespace pellix
