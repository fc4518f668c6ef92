// PellixDelegate in a QTableView: what the user types reaches the model however the edit ends,
// Escape leaves it, and the column shows what the field would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <string>
#include <vector>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixDelegate.h>

namespace pellix {
namespace {

// Every warning Qt logs while it lives, such as a commit from an editor the
// view no longer has.
class WarningLog {
 public:
  // Keeps the handler Qt had, so that the destructor can put it back. Qt takes a plain function
  // here, which is why Handle is static and writes to a static list instead of a member.
  WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::Handle); }
  ~WarningLog() { qInstallMessageHandler(previous_); }
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  // One list for the whole program, made on first use. It outlives each WarningLog, so lines
  // logged in an earlier test stay in it until someone clears it.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Keeps warnings, critical and fatal messages. Nothing is passed on to the previous handler,
    // so a message logged meanwhile is not printed by it.
    if (type != QtDebugMsg && type != QtInfoMsg) Lines().push_back(message.toStdString());
  }
  QtMessageHandler previous_;
};

// The values start at 0, so kColumns is the number of columns, 3, and gives the model its width.
enum Column { kQuantity, kPrice, kDate, kColumns };

// The options a view paints its cells with (its locale among them, with
// the group separators a view's items omit).
class OptionsView : public QTableView {
 public:
  QStyleOptionViewItem Options() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return option;
  }
};

// The text a cell of the delegate's column shows, as the view paints it.
class ShownDelegate : public PellixDelegate {
 public:
  using PellixDelegate::PellixDelegate;
  QString Shown(const OptionsView& view, const QModelIndex& index) const {
    QStyleOptionViewItem option = view.Options();
    initStyleOption(&option, index);
    return option.text;
  }
};

// Invoice lines as a Qt program shows them: a quantity, a unit price and a
// date, each column with its delegate.
class PellixDelegateTest : public ::testing::Test {
 protected:
  PellixDelegateTest() : model(2, kColumns) {
    // An int on purpose: the end-of-edit test checks that the cell still holds an int after the
    // edit.
    model.setData(model.index(0, kQuantity), 100);
    model.setData(model.index(0, kPrice), 19.99);
    model.setData(model.index(0, kDate), QDate(2024, 3, 15));
    model.setData(model.index(1, kQuantity), 7);
    model.setData(model.index(1, kPrice), -2.5);
    // This row holds a QDateTime where row 0 holds a QDate, so the date column is tried with both
    // types.
    model.setData(model.index(1, kDate), QDateTime(QDate(2024, 1, 2), QTime(9, 30), Qt::UTC));
    view.setModel(&model);
    view.setItemDelegateForColumn(kQuantity, &quantity);
    view.setItemDelegateForColumn(kPrice, &price);
    view.setItemDelegateForColumn(kDate, &date);
    view.resize(500, 200);
    view.show();
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    // Showing the window may log something of its own; the tests compare the list with an empty
    // one, so it has to start empty here.
    WarningLog::Lines().clear();
  }

  // Opens the editor of a cell as a double click would, and gives it.
  PellixEdit* Edit(int row, int column) {
    const QModelIndex index = model.index(row, column);
    view.setCurrentIndex(index);
    view.edit(index);
    QApplication::processEvents();
    // The editor is found by the focus, not asked of the view. The result is null if no widget has
    // the focus or if the one that has it is no PellixEdit, so callers assert on it first.
    return qobject_cast<PellixEdit*>(QApplication::focusWidget());
  }

  ScopedLocale us{UsLocale()};
  WarningLog warnings;
  QStandardItemModel model;
  OptionsView view;
  PellixDelegate quantity{PellixEdit::Integer};
  ShownDelegate price{PellixEdit::Dollar};
  PellixDelegate date{PellixEdit::FullDate};
};

// One way to end an edit and its outcome. The name becomes the last part of the test's name, so it
// may hold letters, digits and underscores but no spaces.
struct EndRow {
  const char* name;
  Qt::Key key;  // Qt::Key_unknown: a click on another cell
  bool kept;    // what was typed reaches the model
};

class PellixDelegateEnd : public PellixDelegateTest,
                          public ::testing::WithParamInterface<EndRow> {};

TEST_P(PellixDelegateEnd, TheModelHoldsWhatWasTypedUnlessEscapeRevertsIt) {
  const EndRow& row = GetParam();
  PellixEdit* editor = Edit(0, kQuantity);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("100"));
  // The model is expected to hold 555 and not 100555, so the first key has to replace the text the
  // editor opened with.
  QTest::keyClicks(editor, "555");
  if (row.key == Qt::Key_unknown) {
    // A cell in another row and another column, so the edit ends without a key reaching the
    // editor.
    const QRect other = view.visualRect(model.index(1, kPrice));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, other.center());
  } else {
    // Backtab goes with Shift held, as a keyboard sends it.
    QTest::keyClick(editor, row.key,
                    row.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  }
  // Lets a commit or a close that was queued, not done at once, run before the model is read.
  QApplication::processEvents();
  // QVariant compares numbers across types, so 555.0 would equal 555 below; the check of the type
  // id is what tells a double from an int.
  const QVariant held = model.data(model.index(0, kQuantity));
  EXPECT_EQ(held, QVariant(row.kept ? 555 : 100));
  // The model's integer stays an integer.
  EXPECT_EQ(held.typeId(), QMetaType::Int);
  EXPECT_EQ(WarningLog::Lines(), std::vector<std::string>{});
  // Only Tab and Backtab go on to another cell.
  const bool moves = row.key == Qt::Key_Tab || row.key == Qt::Key_Backtab;
  // The click is left out because it makes the clicked cell current by itself.
  if (row.key != Qt::Key_unknown) {
    EXPECT_EQ(view.currentIndex() != model.index(0, kQuantity), moves);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PellixDelegateEnd,
                         ::testing::Values(EndRow{"Return", Qt::Key_Return, true},
                                           EndRow{"Enter", Qt::Key_Enter, true},
                                           EndRow{"Tab", Qt::Key_Tab, true},
                                           EndRow{"Backtab", Qt::Key_Backtab, true},
                                           EndRow{"ClickOnAnotherCell", Qt::Key_unknown, true},
                                           EndRow{"Escape", Qt::Key_Escape, false}),
                         [](const auto& row) { return row.param.name; });

TEST_F(PellixDelegateTest, TheEditorIsFramedAsTheViewsOwnLineEditIs) {
  PellixEdit* editor = Edit(0, kPrice);
  ASSERT_NE(editor, nullptr);
  const bool framed = editor->hasFrame();
  QTest::keyClick(editor, Qt::Key_Escape);
  // The view's own editor of a text cell, from Qt's delegate.
  view.setItemDelegateForColumn(kQuantity, nullptr);
  model.setData(model.index(0, kQuantity), QStringLiteral("text"));
  view.setCurrentIndex(model.index(0, kQuantity));
  view.edit(model.index(0, kQuantity));
  QApplication::processEvents();
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(framed, line->hasFrame());
}

TEST_F(PellixDelegateTest, TabGoesOnEditingTheNextCell) {
  PellixEdit* editor = Edit(0, kQuantity);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "3");
  QTest::keyClick(editor, Qt::Key_Tab);
  QApplication::processEvents();
  auto* next = qobject_cast<PellixEdit*>(QApplication::focusWidget());
  ASSERT_NE(next, nullptr);
  // The Dollar format shows that the focus is now in the price column's editor and no longer in
  // the quantity's.
  EXPECT_EQ(next->format(), PellixEdit::Dollar);
  QTest::keyClicks(next, "4.25");
  QTest::keyClick(next, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model.data(model.index(0, kQuantity)), QVariant(3));
  // 4.25 has an exact binary form, so comparing doubles with == holds here.
  EXPECT_EQ(model.data(model.index(0, kPrice)).toDouble(), 4.25);
}

TEST_F(PellixDelegateTest, ADateIsEditedAsADateAndKeepsTheTimeOfADateTime) {
  PellixEdit* editor = Edit(1, kDate);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("01/02/2024"));
  // Digits alone: the field's slashes are passed over, and 02032025 is read as 02/03/2025, the 3rd
  // of February.
  QTest::keyClicks(editor, "02032025");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  // The day changes, while 09:30 and UTC come from the value the model held before.
  EXPECT_EQ(model.data(model.index(1, kDate)),
            QVariant(QDateTime(QDate(2025, 2, 3), QTime(9, 30), Qt::UTC)));
}

TEST_F(PellixDelegateTest, AnImpossibleDateKeepsTheEditorOpenAndTheModelsDate) {
  PellixEdit* editor = Edit(0, kDate);
  ASSERT_NE(editor, nullptr);
  // 13 cannot be a month nor 99 a day, so Return has no date to commit.
  QTest::keyClicks(editor, "1399");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_FALSE(editor->hasAcceptableInput());
  // Escape is the way out of an editor that refuses to close, and the old date has to survive it.
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(model.data(model.index(0, kDate)), QVariant(QDate(2024, 3, 15)));
}

TEST_F(PellixDelegateTest, TheColumnShowsWhatTheFieldWould) {
  const QLocale locale;
  EXPECT_EQ(price.displayText(19.99, locale), QStringLiteral("$19.99"));
  EXPECT_EQ(price.displayText(-2.5, locale), QStringLiteral("($2.50)"));
  // Zero shows as a blank cell, and so does the invalid date below.
  EXPECT_EQ(price.displayText(0.0, locale), QString());
  // Integer shows a minus sign and no grouping, where Dollar puts a negative amount in
  // parentheses.
  EXPECT_EQ(quantity.displayText(-1234567, locale), QStringLiteral("-1234567"));
  EXPECT_EQ(date.displayText(QDate(2024, 3, 15), locale), QStringLiteral("03/15/2024"));
  EXPECT_EQ(date.displayText(QDate(), locale), QString());
  price.setDecimals(3);
  EXPECT_EQ(price.displayText(19.99, locale), QStringLiteral("$19.990"));
}

TEST_F(PellixDelegateTest, TheColumnShowsAndEditsInTheViewsLocale) {
  const QModelIndex cell = model.index(0, kPrice);
  // The program's settings, where the view has the default locale.
  EXPECT_EQ(price.Shown(view, cell), QStringLiteral("$19.99"));
  view.setLocale(QLocale(QLocale::German, QLocale::Germany));
  model.setData(cell, 1234.5);
  EXPECT_EQ(price.Shown(view, cell), QStringLiteral("1.234,50 €"));
  PellixEdit* editor = Edit(0, kPrice);
  ASSERT_NE(editor, nullptr);
  // Editing strips the amount to its digits in the same conventions.
  EXPECT_EQ(editor->text(), QStringLiteral("1234,50"));
  QTest::keyClicks(editor, "4321,5");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model.data(cell).toDouble(), 4321.5);
  EXPECT_EQ(price.Shown(view, cell), QStringLiteral("4.321,50 €"));
  // Another currency in the view's conventions, display and editor alike.
  price.setCurrency(QStringLiteral("JPY"));
  EXPECT_EQ(price.Shown(view, cell), QStringLiteral("4.322 ¥"));
  editor = Edit(0, kPrice);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->currency(), QStringLiteral("JPY"));
  QTest::keyClick(editor, Qt::Key_Escape);
}

// A view in another locale shows its items as its editors do, the Buddhist
// year under Thai, so what an item shows is the day its editor reads.
TEST_F(PellixDelegateTest, TheColumnShowsTheViewsLocaleAsItsEditorDoes) {
  const QLocale thai(QLocale::Thai, QLocale::Thailand);
  EXPECT_EQ(date.displayText(QDate(2024, 7, 15), thai), QStringLiteral("15/07/2567"));
  view.setLocale(thai);
  model.setData(model.index(0, kDate), QDate(2024, 7, 15));
  PellixEdit* editor = Edit(0, kDate);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("15/07/2567"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model.data(model.index(0, kDate)), QVariant(QDate(2024, 7, 15)));
}

TEST_F(PellixDelegateTest, ANegativeAmountIsPaintedDarkRedAndRightAligned) {
  const QRect cell = view.visualRect(model.index(1, kPrice));
  // Grabs this cell's part of the viewport alone, so colours in neighbouring cells cannot count.
  const QImage image = view.viewport()->grab(cell).toImage();
  int reds = 0;
  int rightmost = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Red has to lead both other channels by more than 60, which leaves out black, white and
      // grey pixels but lets in the softened edges of red digits.
      if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) {
        ++reds;
        rightmost = std::max(rightmost, x);
      }
    }
  }
  EXPECT_GT(reds, 10);
  // In a cell 100 pixels wide, some red has to lie beyond x = 75; a left-aligned short amount
  // would end well before that.
  EXPECT_GT(rightmost, image.width() * 3 / 4);
}

}  // namespace
}  // namespace pellix
