// PellixEdit keeps a line edit's conventions: Enter in a dialog, the caret's and selection's
// signals, refused input, change signals of its properties, the input method's caret, masked text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// A field alone in a shown, active window, focused.
class ConventionsTest : public ::testing::Test {
 protected:
  // The window owns the field through its layout. Focus is given only once the window is active,
  // so typed keys and caret moves act on a field that is really being edited.
  ConventionsTest() {
    auto* layout = new QVBoxLayout(&window);
    edit = new PellixEdit;
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
  }

  // Declared before the window, so the US settings are in place before the field is built and are
  // put back only after it is destroyed.
  ScopedLocale us{UsLocale()};
  QWidget window;
  PellixEdit* edit = nullptr;
};

// One Return must do three things: read "12" back as the value, send returnPressed and
// editingFinished once each, and still let the dialog press its default button. QDialog sees the
// key only if the field leaves the event unaccepted, so a field that swallowed Return would leave
// the dialog open.
TEST(PellixEditDialogTest, EnterReadsTheValueBackAndReachesTheDefaultButton) {
  ScopedLocale us{UsLocale()};
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* price = new PellixEdit;
  price->setFormat(PellixEdit::Currency);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  layout->addWidget(price);
  layout->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  price->setFocus();
  QSignalSpy returned(price, &PellixEdit::returnPressed);
  QSignalSpy finished(price, &PellixEdit::editingFinished);
  QTest::keyClicks(price, "12");
  QTest::keyClick(price, Qt::Key_Return);
  EXPECT_EQ(price->value(), 12);
  EXPECT_EQ(returned.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConventionsTest, SignalsTheCaretAndTheSelectionWithTheirPositions) {
  QSignalSpy moved(edit, &PellixEdit::cursorPositionChanged);
  QSignalSpy selected(edit, &PellixEdit::selectionChanged);
  QTest::keyClicks(edit, "abc");
  ASSERT_EQ(moved.count(), 3);
  // The arguments are the old and the new position: typing the third letter moves the caret from 2
  // to 3.
  EXPECT_EQ(moved.at(2).at(0).toInt(), 2);
  EXPECT_EQ(moved.at(2).at(1).toInt(), 3);
  EXPECT_EQ(selected.count(), 0);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  // Shift+Left takes the caret from 3 to 2 and selects "c", the first change of selection in this
  // test, since typing made none.
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(moved.last().at(1).toInt(), 2);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("c"));
  // Moving an empty caret changes no selection; collapsing one does.
  QTest::keyClick(edit, Qt::Key_Home);
  EXPECT_EQ(selected.count(), 2);
  QTest::keyClick(edit, Qt::Key_End);
  EXPECT_EQ(selected.count(), 2);
  EXPECT_EQ(moved.last().at(0).toInt(), 0);
  EXPECT_EQ(moved.last().at(1).toInt(), 3);
  // A program's move is signalled too.
  edit->selectAll();
  EXPECT_EQ(selected.count(), 3);
}

TEST_F(ConventionsTest, SignalsARefusedKeyAndARefusedPaste) {
  edit->setFormat(PellixEdit::Integer);
  // The field starts empty in the new format, so the text checked below is exactly what the keys
  // left in it.
  edit->clear();
  QSignalSpy rejected(edit, &PellixEdit::inputRejected);
  QTest::keyClicks(edit, "4");
  EXPECT_EQ(rejected.count(), 0);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(edit->text(), QStringLiteral("4"));
  edit->setFormat(PellixEdit::Phone);
  edit->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("call me"));
  edit->paste();
  // The count runs on from the refused "x". The pasted text holds no digit that a phone mask could
  // take, so the paste as a whole adds one signal.
  EXPECT_EQ(rejected.count(), 2);
}

// Walks the meta-object from propertyOffset(), so only properties declared by PellixEdit itself
// are checked and not those of QWidget. A new writable property without a NOTIFY signal fails here
// under its own name.
TEST(PellixEditPropertiesTest, EveryWritablePropertySignalsItsChange) {
  const QMetaObject& meta = PellixEdit::staticMetaObject;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    if (!property.isWritable()) continue;
    EXPECT_TRUE(property.hasNotifySignal()) << property.name();
  }
}

TEST_F(ConventionsTest, AWriteSignalsEveryPropertyItChanges) {
  // The spies exist before the first write, so each count starts from zero and also catches a
  // signal sent as a side effect, as the alignment one is.
  QSignalSpy format(edit, &PellixEdit::formatChanged);
  QSignalSpy alignment(edit, &PellixEdit::alignmentChanged);
  QSignalSpy decimals(edit, &PellixEdit::decimalsChanged);
  QSignalSpy readOnly(edit, &PellixEdit::readOnlyChanged);
  edit->setFormat(PellixEdit::Currency);
  ASSERT_EQ(format.count(), 1);
  EXPECT_EQ(format.at(0).at(0).value<PellixEdit::Format>(), PellixEdit::Currency);
  // The currency format aligns right.
  ASSERT_EQ(alignment.count(), 1);
  EXPECT_TRUE(alignment.at(0).at(0).value<Qt::Alignment>() & Qt::AlignRight);
  // The same value again changes nothing.
  edit->setFormat(PellixEdit::Dollar);
  // Dollar counts as the format already set by Currency, so the write is no change and the count
  // stays at one.
  EXPECT_EQ(format.count(), 1);
  edit->setDecimals(4);
  ASSERT_EQ(decimals.count(), 1);
  EXPECT_EQ(decimals.at(0).at(0).toInt(), 4);
  // Written by name through the meta-object, as a form or a binding would, and the signal must
  // come all the same.
  edit->setProperty("readOnly", true);
  EXPECT_EQ(readOnly.count(), 1);
}

TEST_F(ConventionsTest, GivesAnInputMethodTheCaretsRectangle) {
  QTest::keyClicks(edit, "1234");
  const QRect end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QTest::keyClick(edit, Qt::Key_Home);
  const QRect home = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QFontMetrics fm(edit->font());
  // Both rectangles come from the same text, one at its end and one at its start, so the frame and
  // margins cancel out and the difference is the width of "1234" alone.
  EXPECT_EQ(end.left() - home.left(), fm.horizontalAdvance(QStringLiteral("1234")));
  EXPECT_EQ(home.height(), fm.height());
  // Inside the frame, centred as the text is.
  EXPECT_GT(home.left(), 0);
  EXPECT_LT(home.left(), 8);
  EXPECT_NEAR(home.center().y(), edit->rect().center().y(), 1);
}

// --- Locale --------------------------------------------------------------------------------

// Counts the paints `widget` receives.
class PaintCounter : public QObject {
 public:
  // The filter is not owned by the widget. Qt drops it when either object is destroyed, so the
  // counter may simply go out of scope.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints while it is being counted.
    return false;
  }
};

// One field is given its own locale and the other has none, which shows both that a field's locale
// stays its own and that a parent's locale is inherited. The values are set before any locale
// changes, so the texts must be formatted again from the stored number. Only the notation changes:
// 1234.5 goes from dollars to euros without conversion.
TEST(PellixEditLocaleTest, ShowsItsOwnLocaleBesideTheProgramsAndFollowsItsParents) {
  ScopedLocale us{UsLocale()};
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* german = new PellixEdit;
  auto* american = new PellixEdit;
  layout->addWidget(german);
  layout->addWidget(american);
  for (PellixEdit* e : {german, american}) {
    e->setFormat(PellixEdit::Currency);
    e->setValue(1234.5);
  }
  german->setLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(german->text(), QStringLiteral("1.234,50 €"));
  EXPECT_EQ(american->text(), QStringLiteral("$1,234.50"));
  // A locale given to the window reaches the field without one of its own,
  // and the field paints again.
  window.show();
  QApplication::processEvents();
  // Installed after the first showing has been processed, so only paints that follow the locale
  // change are counted.
  PaintCounter counter(american);
  window.setLocale(QLocale(QLocale::German, QLocale::Germany));
  QApplication::processEvents();
  EXPECT_EQ(american->text(), QStringLiteral("1.234,50 €"));
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(american->value(), 1234.5);
}

struct LocaleDateRow {
  const char* name;
  QLocale locale;
  PellixEdit::Format format;
  const char* shown;  // 15 July 2024 at 22:30
};

// A date or time a program gives is shown in the field's own locale, the
// year in its era, and reads back as the same.
TEST(PellixEditLocaleTest, ADateGivenIsShownInTheFieldsLocaleAndReadBack) {
  ScopedLocale us{UsLocale()};
  // The Thai rows use the Buddhist era, 543 years ahead: 2024 is shown as 2567, or 67 with a
  // two-digit year. The others vary the field order and the separators, such as the year first in
  // Japanese and dots between the parts of a Finnish time.
  const LocaleDateRow rows[] = {
      {"Thai", QLocale(QLocale::Thai, QLocale::Thailand), PellixEdit::FullDate, "15/07/2567"},
      {"ThaiShort", QLocale(QLocale::Thai, QLocale::Thailand), PellixEdit::Date, "15/07/67"},
      {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), PellixEdit::FullDate, "2024/07/15"},
      {"German", QLocale(QLocale::German, QLocale::Germany), PellixEdit::FullDate, "15.07.2024"},
      {"Finnish", QLocale(QLocale::Finnish, QLocale::Finland), PellixEdit::MilitaryTime,
       "22.30.00"},
  };
  for (const LocaleDateRow& row : rows) {
    SCOPED_TRACE(row.name);
    PellixEdit edit;
    edit.setLocale(row.locale);
    edit.setFormat(row.format);
    const bool time = row.format == PellixEdit::MilitaryTime;
    if (time) {
      edit.setTime(QTime(22, 30));
    } else {
      edit.setDate(QDate(2024, 7, 15));
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(row.shown));
    // Read from the text by a field that was given none.
    PellixEdit typed;
    // Locale and format come before the text, because they decide how it is read.
    typed.setLocale(row.locale);
    typed.setFormat(row.format);
    typed.setText(QString::fromUtf8(row.shown));
    if (time) {
      EXPECT_EQ(typed.time(), QTime(22, 30));
    } else {
      // For the short Thai form the text holds only "67", which must be taken as 2567 and so as
      // 2024, not as a year of the Gregorian 1900s or 2000s ending in 67.
      EXPECT_EQ(typed.date(), QDate(2024, 7, 15));
    }
  }
}

// Empty settings replace whatever the program installed, which leaves QLocale's default as the
// source of the format.
TEST(PellixEditLocaleTest, ShowsTheDefaultLocaleWhenTheProgramInstalledNoSettings) {
  ScopedLocale none{LocaleSettings{}};
  // A default-constructed QLocale copies the default in force now, which is what has to be
  // restored below.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  PellixEdit price;
  price.setFormat(PellixEdit::Currency);
  price.setValue(1234.5);
  // The text is taken while the German default is still in force. The default is global to the
  // process, so it is put back before anything is checked and later tests are not affected.
  const QString shown = price.text();
  QLocale::setDefault(before);
  EXPECT_EQ(shown, QStringLiteral("1.234,50 €"));
}

struct MaskedTextCase {
  const char* name;
  PellixEdit::Format format;
  const char* written;
  const char* shown;
};

class MaskedText : public ::testing::TestWithParam<MaskedTextCase> {
 protected:
  ScopedLocale us{UsLocale()};
};

// Written text goes through the mask as keystrokes would: digits drop into the open places, and
// literals already in the text are matched, not doubled.
TEST_P(MaskedText, FillsTheMaskAsTypingWould) {
  PellixEdit edit;
  edit.setFormat(GetParam().format);
  edit.setText(QString::fromUtf8(GetParam().written));
  EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().shown));
}

// Six digits fill the first two groups of a phone and leave four blanks, so the shown text keeps
// its full length. Arabic-Indic digits come out as ASCII ones. The plain text row is the control:
// without a mask the same ten digits stay as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedText,
    ::testing::Values(
        MaskedTextCase{"PhoneDigits", PellixEdit::Phone, "2125551234", "(212)555-1234"},
        MaskedTextCase{"PhoneWritten", PellixEdit::Phone, "(212)555-1234", "(212)555-1234"},
        MaskedTextCase{"PhoneShortDigits", PellixEdit::Phone, "212555", "(212)555-    "},
        MaskedTextCase{"SocialDigits", PellixEdit::Social, "123456789", "123-45-6789"},
        MaskedTextCase{"PhoneArabicIndicDigits", PellixEdit::Phone, "٢١٢٥٥٥١٢٣٤", "(212)555-1234"},
        MaskedTextCase{"PlainTextKeepsDigits", PellixEdit::Text, "2125551234", "2125551234"}),
    [](const ::testing::TestParamInfo<MaskedTextCase>& row) {
      return std::string(row.param.name);
    });

TEST_F(ConventionsTest, AMiddleClickIntoAMaskPastesThePrimarySelectionAsTyped) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The primary selection is a buffer apart from the clipboard that only some platforms have, so
  // the test is skipped elsewhere.
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this desktop has no primary selection";
  edit->setFormat(PellixEdit::Phone);
  clipboard->setText(QStringLiteral("2125551234"), QClipboard::Selection);
  // The click lands 3 pixels from the left edge, where the mask begins, so the pasted digits have
  // all ten places ahead of them.
  QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, QPoint(3, edit->height() / 2));
  EXPECT_EQ(edit->text(), QStringLiteral("(212)555-1234"));
  // Pasting must not replace the primary selection with the field's own formatted text.
  EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("2125551234"));
}

}  // namespace
}  // namespace pellix
