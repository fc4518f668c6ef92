// PellixEdit in a Qt window: layout, focus chain, buddy, Enter, signals, properties, menu, keys,
// colours.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "field/Pellix.h"
#include "widgets/NegativeColor.h"
#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// The UTF-8 form lets text be compared with plain literals and printed readably in a failure
// message.
std::string Str(const QString& s) { return s.toStdString(); }

// Every signal of `edit` as it comes, with its argument.
void Record(PellixEdit& edit, Log& log) {
  // Each handler keeps a reference to the caller's log, so a test can clear the log at any point
  // and go on recording without connecting again.
  QObject::connect(&edit, &PellixEdit::valueChanged, [&log](double v) {
    // QString::number gives six significant digits by default: 150400 is logged as "value 150400",
    // but 1234567.89 would come out as "value 1.23457e+06". Tests that compare the log need values
    // that fit in six digits.
    log.push_back("value " + QString::number(v).toStdString());
  });
  QObject::connect(&edit, &PellixEdit::textEdited,
                   [&log](const QString& t) { log.push_back("edited " + Str(t)); });
  QObject::connect(&edit, &PellixEdit::textChanged,
                   [&log](const QString& t) { log.push_back("changed " + Str(t)); });
  QObject::connect(&edit, &PellixEdit::returnPressed, [&log] { log.push_back("return"); });
  QObject::connect(&edit, &PellixEdit::editingFinished, [&log] { log.push_back("finished"); });
}

// A window as a Qt developer makes one: a line edit, the field with its
// buddy label, another line edit.
class PellixEditTest : public ::testing::Test {
 protected:
  // The widgets are created without a parent, and adding them to the layout makes the window their
  // owner. The order in which they are added is the order in which Tab visits them.
  PellixEditTest() {
    auto* layout = new QFormLayout(&window);
    before = new QLineEdit;
    price = new PellixEdit;
    after = new QLineEdit;
    label = new QLabel(QStringLiteral("&Price"));
    // The ampersand in the label's text makes Alt+P its accelerator, and the buddy is the widget
    // that accelerator focuses.
    label->setBuddy(price);
    layout->addRow(QStringLiteral("Before"), before);
    layout->addRow(label, price);
    layout->addRow(QStringLiteral("After"), after);
    window.show();
    window.activateWindow();
    // Focus and key tests mean nothing in a window that is not active. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    // Recording starts last, so nothing from the set-up is in the log when a test begins.
    Record(*price, log);
  }

  // Sends Tab to whatever has the focus now, so the caller must stand on the widget just before
  // `edit` in the chain. The ASSERT leaves only this helper: the test goes on after a failure.
  void TabTo(PellixEdit* edit) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit);
  }

  // Declared first, so the US locale is in force before any widget is built and is put back only
  // after the window is gone.
  ScopedLocale us{UsLocale()};
  // Deletes the widgets below when it is destroyed; the pointers to them own nothing.
  QWidget window;
  QLineEdit* before = nullptr;
  PellixEdit* price = nullptr;
  QLineEdit* after = nullptr;
  QLabel* label = nullptr;
  Log log;
};

// --- Layout, font and focus ------------------------------------------------------------

TEST_F(PellixEditTest, SitsInALayoutAtTheHeightOfItsFontAsALineEditDoes) {
  EXPECT_EQ(price->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(price->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  // The layout may not stretch the field vertically, so its real height must be exactly what it
  // asks for.
  EXPECT_EQ(price->height(), price->sizeHint().height());
  EXPECT_EQ(price->width(), after->width());
  // The field takes Qt's font, and a larger one makes it taller.
  QFont large = window.font();
  // Thirty pixels show up in the field's font spec as a height of -30: the sign is negative when a
  // font is given by its pixel size.
  large.setPixelSize(30);
  // Read before the window's font changes, because the child takes over the new font at once and
  // the old hint is then lost.
  const int small = price->sizeHint().height();
  window.setFont(large);
  EXPECT_EQ(price->field().Font().Spec().height, -30);
  EXPECT_GT(price->sizeHint().height(), small);
  // A layout resizes its widgets in answer to a posted event. Without this call the hint would
  // have grown while the height was still the old one.
  QApplication::processEvents();
  EXPECT_EQ(price->height(), price->sizeHint().height());
}

TEST_F(PellixEditTest, JoinsQtsFocusChainBothWays) {
  TabTo(price);
  EXPECT_TRUE(price->field().Focused());
  QTest::keyClick(price, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  EXPECT_FALSE(price->field().Focused());
  // Qt delivers Shift+Tab as the Backtab key with Shift held, so this is what a real keyboard
  // sends.
  QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), price);
  // setTabOrder puts it anywhere in the chain.
  QWidget::setTabOrder(after, price);
  // The new order puts the field directly behind `after`, so one Tab from there has to reach it,
  // where before it led away from it.
  after->setFocus();
  QTest::keyClick(after, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), price);
}

TEST_F(PellixEditTest, ItsBuddyLabelsAcceleratorFocusesIt) {
  // The key goes to the window, not to the field, so only the label's accelerator can bring the
  // focus over.
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), price);
  EXPECT_TRUE(price->field().Focused());
}

TEST_F(PellixEditTest, EnterMovesToTheNextWidgetAfterReadingTheValueBack) {
  price->setFormat(PellixEdit::Currency);
  price->setEnterMovesFocus(true);
  TabTo(price);
  // Drops whatever the format change and the arrival of the focus may have logged, so the list
  // below starts with the first key.
  log.clear();
  QTest::keyClicks(price, "12");
  QTest::keyClick(price, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), after);
  // Each typed character gives an edited and changed pair. Return is reported while the focus is
  // still here; then the text is read back as 12 and shown as $12.00. Although Enter and the loss
  // of focus both end the edit, "finished" comes once, at the very end.
  EXPECT_EQ(log, (Log{"edited 1", "changed 1", "edited 12", "changed 12", "return", "value 12",
                      "changed $12.00", "finished"}));
  EXPECT_EQ(price->value(), 12);
}

TEST(PellixEditAloneTest, EnterWithNowhereToGoReadsTheValueBackInPlace) {
  ScopedLocale us{UsLocale()};
  // Stands as its own window with no neighbours, unlike the field of the fixture, so moving the
  // focus on finds no other widget.
  PellixEdit alone;
  alone.setFormat(PellixEdit::Integer);
  alone.setEnterMovesFocus(true);
  alone.show();
  alone.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&alone));
  alone.setFocus();
  Log log;
  Record(alone, log);
  QTest::keyClicks(&alone, "1234");
  // Removes the entries of the four typed digits, so the front of the log is the first thing Enter
  // causes.
  log.clear();
  QTest::keyClick(&alone, Qt::Key_Enter);
  EXPECT_TRUE(alone.hasFocus());
  EXPECT_EQ(alone.value(), 1234);
  // Only the first entry, the last one and the presence of the value are fixed here; what the text
  // does in between is left open.
  EXPECT_EQ(log.front(), "return");
  EXPECT_EQ(log.back(), "finished");
  EXPECT_NE(std::find(log.begin(), log.end(), "value 1234"), log.end());
}

// --- Signals ---------------------------------------------------------------------------

TEST_F(PellixEditTest, SignalsComeInTheOrderOfALineEdit) {
  // Typing: edited before changed, as QLineEdit sends them.
  Log lineLog;
  // The line edit is the yardstick: the same key goes into both widgets, and the order of the
  // signals is compared, without their arguments.
  QObject::connect(before, &QLineEdit::textEdited, [&] { lineLog.push_back("edited"); });
  QObject::connect(before, &QLineEdit::textChanged, [&] { lineLog.push_back("changed"); });
  QTest::keyClick(before, Qt::Key_A);
  TabTo(price);
  log.clear();
  QTest::keyClick(price, Qt::Key_A);
  EXPECT_EQ(lineLog, (Log{"edited", "changed"}));
  EXPECT_EQ(log, (Log{"edited a", "changed a"}));
  // Leaving: the change first, editing finished last.
  log.clear();
  QTest::keyClick(price, Qt::Key_Tab);
  // The text "a" stays as it is when the focus leaves, so no value or text entry comes before
  // "finished".
  EXPECT_EQ(log, (Log{"finished"}));
  // Editing finishes on leaving only after an edit, and always on Enter.
  Log lineFinished;
  QObject::connect(before, &QLineEdit::editingFinished,
                   [&] { lineFinished.push_back("finished"); });
  // Both widgets are entered and left again without a key typed in them, which must not count as
  // finishing an edit.
  before->setFocus();
  after->setFocus();
  price->setFocus();
  log.clear();
  QTest::keyClick(price, Qt::Key_Tab);
  EXPECT_EQ(lineFinished, Log{});
  EXPECT_EQ(log, Log{});
  before->setFocus();
  // Return finishes the edit even though nothing was typed. The Tab after it must not add a second
  // "finished", for the line edit or for the field.
  QTest::keyClick(before, Qt::Key_Return);
  QTest::keyClick(before, Qt::Key_Tab);
  price->setFocus();
  QTest::keyClick(price, Qt::Key_Return);
  EXPECT_EQ(lineFinished, Log{"finished"});
  EXPECT_EQ(log, (Log{"return", "finished"}));
  // A program's change is no edit.
  log.clear();
  // Only "changed" may follow; an "edited" here would make a program react to its own changes as
  // if the user had typed.
  price->setText(QStringLiteral("b"));
  EXPECT_EQ(log, (Log{"changed b"}));
}

TEST_F(PellixEditTest, AProgramsValueSignalsTheValueThenTheText) {
  price->setFormat(PellixEdit::Dollar);
  log.clear();
  price->setValue(150400);
  EXPECT_EQ(log, (Log{"value 150400", "changed $150,400.00"}));
  log.clear();
  // Zero is shown as a blank in this format, so the logged text is empty and the entry ends right
  // after the space.
  price->setValue(0);
  EXPECT_EQ(log, (Log{"value 0", "changed "}));
}

// Tabbing through changes nothing: not the value a rounding display shows
// otherwise, not the text, whose change of form on the way is no edit.
TEST_F(PellixEditTest, AFocusRoundTripWithoutAnEditSignalsAndChangesNothing) {
  // Eighteen is the default the rows below go back to. 1234567.89 has nine significant digits, so
  // it fits there but not in the row with eight.
  EXPECT_EQ(price->digits(), 18);
  price->setFormat(PellixEdit::Dollar);
  price->setValue(1234567.89);
  EXPECT_EQ(Str(price->text()), "$1,234,567.89");
  const struct {
    const char* name;
    int digits;
    double value;
  } rows[] = {
      {"every digit", 18, 1234567.89},
      {"rounded to eight", 8, 1234567.89},
      {"blank zero", 18, 0},
  };
  for (const auto& row : rows) {
    // Digits are set before the value, so the row's value is displayed under the row's own limit
    // from the start.
    price->setDigits(row.digits);
    price->setValue(row.value);
    // Taken while the field is without focus, since the text may have another form during the
    // visit and has to return to this one.
    const QString shown = price->text();
    // Every round ends with the focus on `after`; TabTo works only from the widget in front of the
    // field.
    before->setFocus();
    log.clear();
    TabTo(price);
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_EQ(log, Log{}) << row.name;
    // An exact comparison: in the row with eight digits, a value read back from the rounded
    // display would have lost its last digit.
    EXPECT_EQ(price->value(), row.value) << row.name;
    EXPECT_EQ(price->text(), shown) << row.name;
    EXPECT_FALSE(price->isModified()) << row.name;
  }
}

TEST_F(PellixEditTest, IsModifiedByTheUsersEditsAsALineEditIs) {
  price->setFormat(PellixEdit::Real);
  EXPECT_FALSE(price->isModified());
  TabTo(price);
  QTest::keyClicks(price, "7");
  EXPECT_TRUE(price->isModified());
  QTest::keyClick(price, Qt::Key_Tab);
  // Leaving rewrites the text from "7" into its display form, and that must not clear the mark of
  // the user's edit.
  EXPECT_TRUE(price->isModified());
  // Values and texts set by the program start afresh as unmodified, even right after
  // setModified(true), as the last lines show.
  price->setValue(5);
  EXPECT_FALSE(price->isModified());
  price->setModified(true);
  EXPECT_TRUE(price->isModified());
  price->setText(QStringLiteral("6"));
  EXPECT_FALSE(price->isModified());
}

// Whatever the field refuses with a beep, it signals as a line edit does.
TEST_F(PellixEditTest, WhatTheFieldRefusesIsSignalled) {
  int rejected = 0;
  QObject::connect(price, &PellixEdit::inputRejected, [&] { ++rejected; });
  price->setFormat(PellixEdit::Real);
  TabTo(price);
  // The Real format accepts the "1" and refuses the "a", so two keys give one rejection.
  QTest::keyClicks(price, "1a");
  EXPECT_EQ(rejected, 1);
  // Text with tabs is refused as a whole: one more rejection, and no part of it, not even its
  // first digit, gets into the field.
  QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
  QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(rejected, 2);
  EXPECT_EQ(Str(price->text()), "1");
}

TEST_F(PellixEditTest, AValueReadBackWhenLeavingIsSignalledOnce) {
  price->setFormat(PellixEdit::Real);
  TabTo(price);
  QTest::keyClicks(price, "2.5");
  log.clear();
  QTest::keyClick(price, Qt::Key_Tab);
  // Reading back turns "2.5" into the value 2.5 and shows it with two decimals as "2.50". Showing
  // it must not signal the value a second time.
  EXPECT_EQ(log, (Log{"value 2.5", "changed 2.50", "finished"}));
}

// --- Properties --------------------------------------------------------------------------

struct PropertyCase {
  // Serves as the Qt property's name and as the name of the test case, so it must be unique and
  // made of letters, digits and underscores only.
  const char* name;
  QVariant value;
};

// Takes the window from the fixture and the row from the parameter. Each row runs on a newly built
// field, so no property can disturb the next.
class PellixEditProperty : public PellixEditTest,
                           public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PellixEditProperty, RoundTripsThroughQtsPropertySystem) {
  // setProperty returns false for a name the class does not declare, yet stores it as a dynamic
  // property that reads back fine. Without this check a misspelled name would pass the round trip.
  ASSERT_TRUE(price->setProperty(GetParam().name, GetParam().value));
  EXPECT_EQ(price->property(GetParam().name), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Each, PellixEditProperty,
    ::testing::Values(
        PropertyCase{"format", QVariant::fromValue(PellixEdit::Phone)}, PropertyCase{"value", 42.5},
        PropertyCase{"decimals", 3}, PropertyCase{"digits", 12}, PropertyCase{"roundValue", true},
        PropertyCase{"minValue", -5.0}, PropertyCase{"maxValue", 1000.0},
        PropertyCase{"showZero", true}, PropertyCase{"showGray", false},
        PropertyCase{"alignment",
                     QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))},
        PropertyCase{"epoch", 1950}, PropertyCase{"readOnly", true}, PropertyCase{"maxLength", 12},
        PropertyCase{"text", QStringLiteral("Grüße")}, PropertyCase{"modified", true},
        PropertyCase{"currency", QStringLiteral("EUR")}, PropertyCase{"frame", false}),
    [](const ::testing::TestParamInfo<PropertyCase>& row) { return std::string(row.param.name); });

TEST_F(PellixEditTest, TypedViewsAndTheExactValueFollowTheField) {
  price->setProperty("format", QVariant::fromValue(PellixEdit::Dollar));
  // The fraction .125 has an exact binary form, so the comparisons need no tolerance. Shown with
  // two decimals, it rounds up to .13.
  price->setExactValue(150400.125L);
  EXPECT_EQ(price->exactValue(), 150400.125L);
  EXPECT_EQ(price->text(), QStringLiteral("$150,400.13"));
  // The integer view drops the fraction, giving 150400.
  EXPECT_EQ(price->property("asLongint").toInt(), 150400);
  EXPECT_EQ(price->property("asDouble").toDouble(), 150400.125);
  // For the same value this view gives 0 where asLongint gives 150400, so the two cannot stand in
  // for each other.
  EXPECT_EQ(price->property("asInteger").toInt(), 0);
  // The typed views can only be read: setting one must fail and not fall back on writing the
  // value.
  EXPECT_FALSE(price->setProperty("asLongint", 1));
  price->setFormat(PellixEdit::Date);
  price->setText(QStringLiteral("02/03/97"));
  // Checks only that the text was understood as a date; the number a date has is not fixed here.
  EXPECT_GT(price->asDate(), 0);
}

// --- Context menu, keys, clipboard ---------------------------------------------------------

// The enabled state of each action of the standard menu, by object name.
std::string Enabled(PellixEdit& edit) {
  // The caller owns the menu it gets, so it is held in a smart pointer and goes away with this
  // call.
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  std::string on;
  for (QAction* a : menu->actions()) {
    // Names are joined in menu order, each followed by a space, so two enabled actions read
    // "edit-undo edit-paste " and a menu with none enabled gives an empty string.
    if (!a->isSeparator() && a->isEnabled()) on += Str(a->objectName()) + " ";
  }
  return on;
}

QAction* Action(QMenu& menu, const char* name) {
  // Disabled actions are found as well, so a test can look at an action's state; the result is
  // null when no name matches.
  for (QAction* a : menu.actions()) {
    if (a->objectName() == QLatin1String(name)) return a;
  }
  return nullptr;
}

TEST_F(PellixEditTest, TheContextMenuEnablesWhatALineEditWould) {
  // The system clipboard outlives a single test, and text left in it would enable paste where
  // nothing is expected.
  QGuiApplication::clipboard()->clear();
  TabTo(price);
  EXPECT_EQ(Enabled(*price), "");
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  EXPECT_EQ(Enabled(*price), "edit-paste ");
  QTest::keyClicks(price, "abc");
  // Typing makes undo and select-all available; cut, copy and delete still wait for a selection.
  EXPECT_EQ(Enabled(*price), "edit-undo edit-paste select-all ");
  price->selectAll();
  // With everything selected there is nothing more to select, so select-all is now off.
  EXPECT_EQ(Enabled(*price), "edit-undo edit-cut edit-copy edit-paste delete ");
  price->setReadOnly(true);
  // A read-only field allows only what leaves the text alone, and select-all stays off because the
  // whole text is still selected.
  EXPECT_EQ(Enabled(*price), "edit-copy ");
  price->setReadOnly(false);
  price->field().SetPasswordChar(U'*');
  // With a password character, cut and copy are off because they would put the hidden text on the
  // clipboard; delete stays on.
  EXPECT_EQ(Enabled(*price), "edit-undo edit-paste delete ");
}

TEST_F(PellixEditTest, TheContextMenusActionsEditAsTheUser) {
  TabTo(price);
  QTest::keyClicks(price, "abc");
  price->selectAll();
  log.clear();
  std::unique_ptr<QMenu> menu(price->createStandardContextMenu());
  Action(*menu, "edit-cut")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
  // Cutting counts as the user's edit, so "edited" comes first, and both entries carry the text
  // that is left, which is empty.
  EXPECT_EQ(log, (Log{"edited ", "changed "}));
  menu.reset(price->createStandardContextMenu());
  Action(*menu, "edit-paste")->trigger();
  // The second paste goes in where the first one left the caret, giving "abcabc" and not a
  // replaced "abc".
  Action(*menu, "edit-paste")->trigger();
  EXPECT_EQ(price->text(), QStringLiteral("abcabc"));
  menu.reset(price->createStandardContextMenu());
  Action(*menu, "select-all")->trigger();
  menu.reset(price->createStandardContextMenu());
  Action(*menu, "delete")->trigger();
  EXPECT_EQ(price->text(), QString());
  menu.reset(price->createStandardContextMenu());
  // The deletion of all six characters comes back in one undo step, and one redo takes them away
  // again.
  Action(*menu, "edit-undo")->trigger();
  EXPECT_EQ(price->text(), QStringLiteral("abcabc"));
  menu.reset(price->createStandardContextMenu());
  EXPECT_TRUE(Action(*menu, "edit-redo")->isEnabled());
  Action(*menu, "edit-redo")->trigger();
  EXPECT_EQ(price->text(), QString());
}

TEST_F(PellixEditTest, EveryKeyTheDesktopBindsToAStandardCommandRunsIt) {
  TabTo(price);
  // The bindings depend on the platform, and a command may have several. The loop covers them all,
  // and the failure message names the keys that did not work.
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Paste)) {
    price->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keySequence(price, keys);
    EXPECT_EQ(price->text(), QStringLiteral("pasted")) << Str(keys.toString());
  }
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Copy)) {
    // Cleared in each round, so text copied by the previous binding cannot make this one pass. The
    // field still holds "pasted" from the loop above.
    QGuiApplication::clipboard()->clear();
    price->selectAll();
    QTest::keySequence(price, keys);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"))
        << Str(keys.toString());
  }
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
    price->clear();
    QTest::keyClicks(price, "12");
    // Undo uses the platform's first binding only; it is the redo keys that vary, and they must
    // restore exactly what the one undo took.
    QTest::keySequence(price, QKeySequence(QKeySequence::Undo));
    QTest::keySequence(price, keys);
    EXPECT_EQ(price->text(), QStringLiteral("12")) << Str(keys.toString());
  }
}

TEST_F(PellixEditTest, AMiddleClickPastesThePrimarySelectionWhereItIs) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this desktop has no primary selection";
  TabTo(price);
  price->setText(QStringLiteral("ad"));
  clipboard->setText(QStringLiteral("bc"), QClipboard::Selection);
  // The two clipboards hold different texts, so the result shows which one the middle click read.
  clipboard->setText(QStringLiteral("clipboard"), QClipboard::Clipboard);
  // Between "a" and "d": the caret goes there and the selection goes in.
  const int x = 2 + QFontMetrics(price->font()).horizontalAdvance(QStringLiteral("a")) + 1;
  // If "a" is 7 pixels wide, x is 2 + 7 + 1 = 10, at the very start of the "d". The caret
  // therefore lands between the two letters.
  QTest::mouseClick(price, Qt::MiddleButton, Qt::NoModifier, QPoint(x, price->height() / 2));
  EXPECT_EQ(price->text(), QStringLiteral("abcd"));
  // Selecting offers the selection back.
  price->setFocus();
  // Home and Shift+Right select only the "a", which then has to appear as the primary selection
  // without any copy command.
  QTest::keyClick(price, Qt::Key_Home);
  QTest::keyClick(price, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("a"));
}

// --- Colours -------------------------------------------------------------------------------

// The colour of the pixel in `area` that differs most from `background`.
QColor Strongest(const QImage& image, const QRect& area, const QColor& background) {
  // Starting from the background means an area without any ink returns the background itself.
  // Smoothed glyph edges are blends with less contrast than the solid strokes, so the search ends
  // on the true ink colour.
  QColor best = background;
  // The bottom and right of a QRect are its last pixels, not one past them, hence the inclusive
  // comparisons.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (ContrastRatio(c, background) > ContrastRatio(best, background)) best = c;
    }
  }
  return best;
}

// Only the roles set here are dark. Base is the background the colour test measures against, and
// Text is the ink it expects for a positive value.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  return dark;
}

TEST_F(PellixEditTest, ANegativeValueStaysDarkRedOnALightPaletteAndReadsOnADarkOne) {
  price->setFormat(PellixEdit::Dollar);
  price->setValue(-150400);
  // Leaves out two pixels on every side, so a frame cannot be taken for the strongest ink.
  const QRect inside = price->rect().adjusted(2, 2, -2, -2);
  QImage light = price->grab().toImage();
  EXPECT_EQ(Strongest(light, inside, price->palette().color(QPalette::Base)), QColor(128, 0, 0));
  price->setPalette(DarkPalette());
  const QImage dark = price->grab().toImage();
  const QColor base = DarkPalette().color(QPalette::Base);
  const QColor ink = Strongest(dark, inside, base);
  // The exact shade is left open on a dark base; what is fixed is that it can be read and is still
  // red.
  EXPECT_GE(ContrastRatio(ink, base), kReadableContrast);
  // Keeps the colour from being lightened into grey or white: (255, 120, 120) would pass with 255
  // against 240, (255, 160, 160) would not with 255 against 320.
  EXPECT_GT(ink.red(), 2 * ink.green());
  // A positive value shows in the palette's text colour.
  price->setValue(5);
  // The palette is still the dark one, so the ink for a positive value must be its Text colour,
  // unadjusted.
  EXPECT_EQ(Strongest(price->grab().toImage(), inside, base), QColor(0xee, 0xee, 0xee));
}

TEST(NegativeColorTest, ReachesReadableContrastOnEveryBackground) {
  const QColor darkRed(128, 0, 0);
  // Dark red already reads well on white, so it must come back unchanged.
  EXPECT_EQ(ReadableNegative(darkRed, Qt::white), darkRed);
  for (const QColor background :
       {QColor(Qt::black), QColor(0x1e, 0x1e, 0x1e), QColor(0x40, 0x40, 0x40), QColor(0, 0, 0x80),
        QColor(0x80, 0x80, 0x80)}) {
    const QColor red = ReadableNegative(darkRed, background);
    EXPECT_GE(ContrastRatio(red, background), kReadableContrast) << Str(background.name());
    // Equality is allowed, since a colour moved all the way to white or black has red and green
    // the same.
    EXPECT_GE(red.red(), red.green()) << Str(background.name());
  }
}

}  // namespace
}  // namespace pellix
