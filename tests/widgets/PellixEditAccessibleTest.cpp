// What assistive technology reads of a PellixEdit through Qt's accessibility, and the events it
// gets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

std::string Str(const QString& s) { return s.toStdString(); }

// The constructor body builds a form with the field and a second line edit to take focus away from
// it. The layout gives both to the window, so the raw pointers stay good as long as the window
// member does. It waits for the window to be active because focus, and with it the focused state,
// is only real in an active window.
class PellixEditAccessibleTest : public ::testing::Test {
 protected:
  PellixEditAccessibleTest() {
    auto* layout = new QFormLayout(&window);
    edit = new PellixEdit;
    // The ampersand marks the mnemonic and is not part of the accessible name, so the name test
    // expects plain "Phone".
    auto* label = new QLabel(QStringLiteral("&Phone"));
    label->setBuddy(edit);
    layout->addRow(label, edit);
    layout->addRow(QStringLiteral("Other"), other = new QLineEdit);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Qt keeps and owns the interface it returns, so callers must not delete it.
  QAccessibleInterface* Iface() const { return QAccessible::queryAccessibleInterface(edit); }
  QAccessibleTextInterface* Text() const { return Iface()->textInterface(); }

  ScopedLocale us{UsLocale()};
  QWidget window;
  PellixEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

// A null text selects the value, which is otherwise ignored. An empty text is not null and is
// written as text.
struct ValueCase {
  const char* name;
  PellixEdit::Format format;
  const char* text;
  double value;
  const char* heard;
};

class AccessibleValue : public PellixEditAccessibleTest,
                        public ::testing::WithParamInterface<ValueCase> {};

TEST_P(AccessibleValue, IsTheTextTheUserSeesWithoutMaskBlanks) {
  edit->setFormat(GetParam().format);
  if (GetParam().text)
    edit->setText(QString::fromUtf8(GetParam().text));
  else
    edit->setValue(GetParam().value);
  EXPECT_EQ(Str(Iface()->text(QAccessible::Value)), GetParam().heard);
}

// The part phone fills three of ten digits. Its blanks are left out but the mask's own dash stays,
// so "(555)-" is heard, while an empty phone gives nothing at all, not a bare mask. The value
// 150400 is heard with its two decimals but no currency sign or group separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessibleValue,
    ::testing::Values(ValueCase{"Phone", PellixEdit::Phone, "(555)555-0100", 0, "(555)555-0100"},
                      ValueCase{"PartPhone", PellixEdit::Phone, "(555)", 0, "(555)-"},
                      ValueCase{"EmptyPhone", PellixEdit::Phone, "", 0, ""},
                      ValueCase{"Date", PellixEdit::Date, "02/03/97", 0, "02/03/97"},
                      ValueCase{"Currency", PellixEdit::Dollar, nullptr, 150400, "150400.00"}),
    [](const ::testing::TestParamInfo<ValueCase>& row) { return std::string(row.param.name); });

TEST_F(PellixEditAccessibleTest, IsEditableTextNamedByItsBuddyWithItsStates) {
  QAccessibleInterface* iface = Iface();
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_EQ(Str(iface->text(QAccessible::Name)), "Phone");
  // Focus is first sent elsewhere, so the focused state is seen both off and on. state() returns a
  // snapshot, which is why it is asked for again after each change.
  other->setFocus();
  EXPECT_FALSE(iface->state().focused);
  edit->setFocus();
  EXPECT_TRUE(iface->state().focused);
  EXPECT_TRUE(iface->state().editable);
  edit->setReadOnly(true);
  EXPECT_TRUE(iface->state().readOnly);
  EXPECT_FALSE(iface->state().editable);
  edit->setEnabled(false);
  EXPECT_TRUE(iface->state().disabled);
}

TEST_F(PellixEditAccessibleTest, TheTextInterfaceReadsAndMovesCaretAndSelection) {
  edit->setText(QStringLiteral("Grüße 😀 ok"));
  QAccessibleTextInterface* text = Text();
  ASSERT_NE(text, nullptr);
  // Qt counts UTF-16 units: the emoji is two.
  EXPECT_EQ(text->characterCount(), 11);
  EXPECT_EQ(Str(text->text(0, 5)), "Grüße");
  // Offsets are in UTF-16 units: "Grüße" is 0 to 4, the space 5, and the emoji 6 and 7, so 6 to 8
  // selects exactly the emoji.
  text->setSelection(0, 6, 8);
  EXPECT_EQ(Str(edit->selectedText()), "😀");
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 8);
  EXPECT_EQ(text->selectionCount(), 1);
  text->setCursorPosition(9);
  EXPECT_EQ(text->cursorPosition(), 9);
  // The field counts the emoji as one character where the interface counts two units, so unit 9,
  // just before "ok", is position 8 in the field.
  EXPECT_EQ(edit->cursorPosition(), 8);
  // Placing the caret also drops the selection made above.
  EXPECT_EQ(text->selectionCount(), 0);
}

// Events are sent only while assistive technology listens: on a desktop
// with an accessibility bus (the test command runs this on a virtual X
// server with a session bus); the test listens too.
std::vector<QAccessible::Event>* heard = nullptr;
// The update handler is a plain function pointer and can carry no state, so it reaches the running
// test's vector through the global pointer.
void Listen(QAccessibleEvent* event) {
  if (heard) heard->push_back(event->type());
}

TEST_F(PellixEditAccessibleTest, SendsTheEventsOfALineEdit) {
  std::vector<QAccessible::Event> events;
  heard = &events;
  QAccessible::installUpdateHandler(Listen);
  // A desktop's bridge to assistive technology turns on once it has
  // reached the accessibility bus.
  if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000)) {
    QAccessible::installUpdateHandler(nullptr);
    GTEST_SKIP() << "this platform has no accessibility to activate";
  }
  edit->setFocus();
  // Taking focus may send events of its own. They are dropped so that what follows comes from the
  // key press.
  events.clear();
  QTest::keyClick(edit, Qt::Key_A);
  QAccessible::installUpdateHandler(nullptr);
  heard = nullptr;
  // Looks for presence only, so extra events and their order do not matter.
  auto has = [&](QAccessible::Event e) {
    return std::find(events.begin(), events.end(), e) != events.end();
  };
  EXPECT_TRUE(has(QAccessible::TextUpdated));
  EXPECT_TRUE(has(QAccessible::ValueChanged));
  EXPECT_TRUE(has(QAccessible::TextCaretMoved));
}

}  // namespace
}  // namespace pellix
