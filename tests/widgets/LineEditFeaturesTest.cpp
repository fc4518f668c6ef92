// What PellixEdit gives as a line edit does: the placeholder text and the clear button, on the
// pixels a user sees; the caret and selection a program places, where the user's typing goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// The pixels inside the frame, left of `right`, for which `is` holds.
int Count(PellixEdit& edit, const std::function<bool(QColor)>& is, int right = -1) {
  // The grab includes child widgets, so a visible clear button's own pixels are counted too.
  const QImage image = edit.grab().toImage();
  // A negative `right` means the whole width, less the same three pixels that are skipped on the
  // other sides.
  if (right < 0) right = image.width() - 3;
  int n = 0;
  for (int y = 3; y < image.height() - 3; ++y) {
    for (int x = 3; x < right; ++x) n += is(image.pixelColor(x, y)) ? 1 : 0;
  }
  return n;
}

// Near-equal channels of middle brightness: white, black and strongly coloured pixels all fail.
// Red must lie between 61 and 199.
bool Grey(QColor c) {
  return std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16 &&
         c.red() > 60 && c.red() < 200;
}

// Cannot overlap with Grey, which needs red above 60, so no pixel counts as both.
bool Dark(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

// Two fields stacked in an active window. Focus starts in `other`, so each test first sees `edit`
// unfocused and can return there to leave it.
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

  // Declared first, so the US settings are in force before the fields are made and until the
  // window, which owns them through its layout, has deleted them.
  ScopedLocale us{UsLocale()};
  QWidget window;
  PellixEdit* edit = new PellixEdit;
  PellixEdit* other = new PellixEdit;
};

TEST_F(LineEditFeatures, ThePlaceholderShowsWhileTheFieldIsBlankFocusedOrNot) {
  // The baseline: a blank field has no grey of its own, so what is counted next comes from the
  // placeholder.
  EXPECT_EQ(Count(*edit, Grey), 0);
  edit->setPlaceholderText(QStringLiteral("Customer name"));
  const int shown = Count(*edit, Grey);
  EXPECT_GT(shown, 30);
  edit->setFocus();
  EXPECT_GT(Count(*edit, Grey), 30);
  QTest::keyClicks(edit, "Ann");
  // Compared with half the earlier count, not with zero, because smoothed edges of dark letters
  // can be grey as well.
  EXPECT_LT(Count(*edit, Grey), shown / 2);
}

TEST_F(LineEditFeatures, AMaskedFieldShowsThePlaceholderForItsTemplateUntilEdited) {
  edit->setFormat(PellixEdit::Date);
  EXPECT_GT(Count(*edit, Dark), 5);  // the template's separators
  edit->setPlaceholderText(QStringLiteral("Due date"));
  // No dark pixel is left, so the placeholder replaces the template and is not drawn over it.
  EXPECT_EQ(Count(*edit, Dark), 0);
  EXPECT_GT(Count(*edit, Grey), 30);
  edit->setFocus();
  // Focus alone brings the template back, before any key is typed.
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
  // The full count less the count up to the button's x leaves the dark pixels from there to the
  // right edge, which must be none.
  EXPECT_EQ(Count(*edit, Dark) - Count(*edit, Dark, button->x()), 0);
  button->show();
  QSignalSpy edited(edit, &PellixEdit::textEdited);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(edit->value(), 0);
  EXPECT_EQ(edited.count(), 1);
  EXPECT_TRUE(edit->hasFocus());
  other->setFocus();
  // Leaving the cleared field keeps it blank; it does not turn into "$0.00".
  EXPECT_EQ(edit->text(), QString());
  EXPECT_FALSE(button->isVisible());
}

// A program places the caret or selects a part, then the user types.
struct PlacedRow {
  const char* name;
  PellixEdit::Format format;
  const char* text;
  int start;
  // A negative length selects backwards: start 11 with length -4 covers positions 7 to 11.
  int length;  // 0: setCursorPosition(start)
  const char* typed;
  const char* selected;  // what the program's selection holds
  const char* result;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test, which TestWithParam would bring in a second time.
class ProgramSelection : public LineEditFeatures,
                         public ::testing::WithParamInterface<PlacedRow> {};

TEST_P(ProgramSelection, TypingGoesWhereTheProgramPutTheCaret) {
  const PlacedRow& row = GetParam();
  edit->setFormat(row.format);
  edit->setText(QString::fromUtf8(row.text));
  edit->setFocus();
  // Read after the focus change, so that only the program's own placing of the caret is compared
  // and spied on.
  const int before = edit->cursorPosition();
  QSignalSpy moved(edit, &PellixEdit::cursorPositionChanged);
  if (row.length == 0) {
    edit->setCursorPosition(row.start);
  } else {
    edit->setSelection(row.start, row.length);
  }
  EXPECT_EQ(edit->selectedText().toStdString(), row.selected);
  if (row.length != 0) {
    // The start is the lower end whichever way the selection runs: for 11 and -4 it is 7.
    EXPECT_EQ(edit->selectionStart(), std::min(row.start, row.start + row.length));
    EXPECT_EQ(edit->selectionLength(), std::abs(row.length));
  }
  // One signal for one placement, and none when the caret ends where it already was.
  EXPECT_EQ(moved.count(), edit->cursorPosition() == before ? 0 : 1);
  QTest::keyClicks(edit, QString::fromUtf8(row.typed));
  EXPECT_EQ(edit->text().toStdString(), row.result);
}

// Position 40 in the six-character "Pellix" ends up at its end. In "(212)555-1234" position 4 is
// the ")", so the typed 9 skips it and overwrites the first 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramSelection,
    ::testing::Values(PlacedRow{"Caret", PellixEdit::Text, "Pellix Easy!", 6, 0, " Very", "",
                                "Pellix Very Easy!"},
                      PlacedRow{"Selection", PellixEdit::Text, "Pellix Easy!", 7, 4, "Hard", "Easy",
                                "Pellix Hard!"},
                      PlacedRow{"SelectionBackwards", PellixEdit::Text, "Pellix Easy!", 11, -4,
                                "Hard", "Easy", "Pellix Hard!"},
                      PlacedRow{"BeyondTheEnd", PellixEdit::Text, "Pellix", 40, 0, "!", "",
                                "Pellix!"},
                      PlacedRow{"MaskedCaretOnALiteral", PellixEdit::Phone, "(212)555-1234", 4, 0,
                                "9", "", "(212)955-1234"},
                      PlacedRow{"MaskedAreaCode", PellixEdit::Phone, "(212)555-1234", 1, 3, "718",
                                "212", "(718)555-1234"}),
    [](const auto& row) { return std::string(row.param.name); });

// Runs the same steps on a real QLineEdit and compares, so the expected positions are Qt's own and
// not written out here.
TEST_F(LineEditFeatures, DeselectKeepsTheCaretAsALineEditDoes) {
  QLineEdit line(QStringLiteral("Pellix Easy!"));
  edit->setText(QStringLiteral("Pellix Easy!"));
  for (auto* w : {static_cast<QWidget*>(&line), static_cast<QWidget*>(edit)}) {
    // Set by property name because the loop holds both as plain QWidget. Starting at 3, away from
    // the selection, shows whether deselecting would put the old caret back.
    w->setProperty("cursorPosition", 3);
  }
  line.setSelection(7, 4);
  edit->setSelection(7, 4);
  line.deselect();
  edit->deselect();
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->selectionStart(), line.selectionStart());
  EXPECT_EQ(edit->cursorPosition(), line.cursorPosition());
}

}  // namespace
}  // namespace pellix
