// PellixEdit given what an East Asian input method types in full-width mode, through key events and
// through the input method's commits: read exactly as the same text pasted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTime>
#include <QVBoxLayout>
#include <QVariant>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

enum class Entry { kKeys, kCommit, kPaste };

const char* Name(Entry entry) {
  switch (entry) {
    case Entry::kKeys:
      return "keys";
    case Entry::kCommit:
      return "commit";
    case Entry::kPaste:
      return "paste";
  }
  return "";
}

// A field in a shown window with somewhere to go, so that leaving it reads
// the value back.
class Window {
 public:
  Window(PellixEdit::Format format, const QLocale& locale) {
    auto* layout = new QVBoxLayout(&window_);
    edit = new PellixEdit;
    edit->setLocale(locale);
    edit->setFormat(format);
    other_ = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(other_);
    QObject::connect(edit, &PellixEdit::inputRejected, [this] { ++rejected; });
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    edit->setFocus();
  }

  void Enter(Entry entry, const QString& chars) {
    switch (entry) {
      case Entry::kKeys:
        // An input method that sends what it commits as key presses, one
        // character each, with no key code Qt knows.
        for (const QChar c : chars) {
          QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        break;
      case Entry::kCommit: {
        // Composed first, then committed whole.
        QInputMethodEvent composing(chars, {});
        QApplication::sendEvent(edit, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(chars);
        QApplication::sendEvent(edit, &commit);
        break;
      }
      case Entry::kPaste:
        QApplication::clipboard()->setText(chars);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    }
  }

  void Leave() { other_->setFocus(); }

  PellixEdit* edit = nullptr;
  int rejected = 0;

 private:
  QWidget window_;
  QLineEdit* other_ = nullptr;
};

QVariant ValueOf(const PellixEdit& edit, const QVariant& like) {
  if (like.typeId() == QMetaType::QDate) return edit.date();
  if (like.typeId() == QMetaType::QTime) return edit.time();
  return edit.value();
}

struct FullWidthRow {
  const char* name;
  PellixEdit::Format format;
  QLocale locale;
  const char* entered;  // as the input method commits it
  const char* held;     // the field's text once typed (a paste holds the plain number)
  QVariant value;       // read back on leaving; none for a phone number
  bool rejected;        // some character was refused with the beep
};

TEST(FullWidthInputTest, ReadsAsTheSameTextPastedThroughKeysAndCommits) {
  ScopedLocale us{UsLocale()};
  const QLocale japan(QLocale::Japanese, QLocale::Japan);
  const QLocale germany(QLocale::German, QLocale::Germany);
  const QLocale america(QLocale::English, QLocale::UnitedStates);
  const FullWidthRow rows[] = {
      {"real", PellixEdit::Real, japan, "１２３４．５", "1234.5", 1234.5, false},
      {"real with grouping", PellixEdit::Real, japan, "１，２３４．５", "1,234.5", 1234.5, false},
      {"negative real", PellixEdit::Real, japan, "－１２．５", "-12.5", -12.5, false},
      {"minus sign", PellixEdit::Real, america, "−７", "-7", -7.0, false},
      {"german decimal comma", PellixEdit::Real, germany, "１２３４，５", "1234,5", 1234.5, false},
      {"german point", PellixEdit::Real, germany, "１２３４．５", "1234.5", 1234.5, false},
      {"yen", PellixEdit::Currency, japan, "￥１２３４", "¥1234", 1234.0, false},
      {"half-width yen", PellixEdit::Currency, japan, "¥１２３４", "¥1234", 1234.0, false},
      {"negative dollars", PellixEdit::Currency, america, "－＄１２．５０", "-$12.50", -12.5,
       false},
      {"percent", PellixEdit::Percent, america, "７．５％", "7.5%", 0.075, false},
      {"integer", PellixEdit::Integer, japan, "４２", "42", 42.0, false},
      {"letter in a number", PellixEdit::Real, japan, "１２ａ", "12", 12.0, true},
      {"ideograph in a number", PellixEdit::Real, japan, "１２円", "12", 12.0, true},
      {"second decimal point", PellixEdit::Real, japan, "１．２．３", "1.23", 1.23, true},
      {"year-first date", PellixEdit::FullDate, japan, "２０２４０７１５", "2024/07/15",
       QDate(2024, 7, 15), false},
      {"date with separators", PellixEdit::FullDate, japan, "２０２４／７／１５", "2024/7 /15",
       QDate(2024, 7, 15), false},
      {"month-first date", PellixEdit::FullDate, america, "０７１５２０２４", "07/15/2024",
       QDate(2024, 7, 15), false},
      {"letter in a date", PellixEdit::FullDate, japan, "２０２４ａ", "2024/  /  ",
       QVariant(QDate()), true},
      {"military time", PellixEdit::MilitaryTime, japan, "０９４５００", "09:45:00", QTime(9, 45),
       false},
      {"time with its colons", PellixEdit::MilitaryTime, japan, "０９：４５：３０", "09:45:30",
       QTime(9, 45, 30), false},
      {"time of day", PellixEdit::Time, america, "０９４５ｐ", "09:45p", QTime(21, 45), false},
      {"phone", PellixEdit::Phone, america, "（５５５）５５５－０１００", "(555)555-0100",
       QVariant(), false},
  };
  for (const FullWidthRow& row : rows) {
    for (const Entry entry : {Entry::kKeys, Entry::kCommit, Entry::kPaste}) {
      SCOPED_TRACE(std::string(row.name) + " by " + Name(entry));
      Window w(row.format, row.locale);
      w.Enter(entry, QString::fromUtf8(row.entered));
      EXPECT_EQ(w.rejected > 0, row.rejected);
      const bool number = row.value.typeId() == QMetaType::Double;
      // A number pasted with a character refused is refused whole.
      if (entry == Entry::kPaste && row.rejected && number) continue;
      if (entry != Entry::kPaste || !number) {
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(row.held));
      }
      w.Leave();
      if (row.value.isValid()) {
        EXPECT_EQ(ValueOf(*w.edit, row.value), row.value);
      }
    }
  }
}

// A pasted phone number in full width loses its country code as the same number in ASCII does.
TEST(FullWidthInputTest, APastedPhoneNumberInFullWidthDropsItsCountryCode) {
  ScopedLocale us{UsLocale()};
  Window w(PellixEdit::Phone, QLocale(QLocale::English, QLocale::UnitedStates));
  w.Enter(Entry::kPaste, QStringLiteral("＋１ ２１２ ５５５ １２３４"));
  EXPECT_EQ(w.edit->text(), QStringLiteral("(212)555-1234"));
  EXPECT_EQ(w.rejected, 0);
}

// A text field keeps what the user typed: the name "ＡＢＣ商事" stays in full width.
TEST(FullWidthInputTest, ATextFieldKeepsTheFullWidthCharactersTyped) {
  ScopedLocale us{UsLocale()};
  for (const Entry entry : {Entry::kKeys, Entry::kCommit, Entry::kPaste}) {
    SCOPED_TRACE(Name(entry));
    Window w(PellixEdit::Text, QLocale(QLocale::Japanese, QLocale::Japan));
    w.Enter(entry, QStringLiteral("ＡＢＣ商事１"));
    w.Leave();
    EXPECT_EQ(w.edit->text(), QStringLiteral("ＡＢＣ商事１"));
    EXPECT_EQ(w.rejected, 0);
  }
}

}  // namespace
}  // namespace pellix
