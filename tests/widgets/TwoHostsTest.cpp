// The same Qt input into a form's field and into a PellixEdit: keys, input methods, mouse,
// accessibility and the context menu reach the field alike.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtWindowSystem.h"
#include "tests/platform/qt/ContextMenu.h"
#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// A text field on a form of the core's own, shown through the port.
class FormHost {
 public:
  FormHost() {
    form_ = new TForm(&root_);
    form_->SetBounds(40, 40, 240, 60);
    field_ = new TPellix(form_);
    field_->SetParent(form_);
    field_->SetBounds(8, 8, 200, 24);
    form_->Show();
  }
  QWidget* Widget() const { return QtWindowSystem::WidgetOf(*field_); }
  QWidget* Window() const { return QtWindowSystem::WidgetOf(*form_); }
  TPellix& Field() const { return *field_; }
  void Focus() const { field_->SetFocus(); }

 private:
  // Members are built in declaration order and destroyed in reverse. Metrics, clipboard and window
  // system therefore exist before services_ is built from them, and root_, the form's owner, goes
  // before any of the three.
  QtTextMetrics metrics_;
  QtClipboard clipboard_;
  QtWindowSystem windows_;
  Services services_{metrics_, clipboard_, &windows_};
  TComponent root_{services_};
  TForm* form_ = nullptr;
  TPellix* field_ = nullptr;
};

// A PellixEdit in a window of Qt's own.
class WidgetHost {
 public:
  WidgetHost() {
    // The layout belongs to window_, and addWidget() makes edit_ a child of window_ as well, so
    // both are deleted with the window and the class needs no delete of its own.
    auto* layout = new QVBoxLayout(&window_);
    edit_ = new PellixEdit;
    layout->addWidget(edit_);
    // Starts at x 320, to the right of the form's bounds, which end at 40 + 240 = 280. Both
    // windows stay open through a whole test.
    window_.setGeometry(320, 40, 240, 60);
    window_.show();
  }
  QWidget* Widget() const { return edit_; }
  // Not const like its neighbours: it hands out the address of a member held by value, which a
  // const method could only give as a const QWidget*.
  QWidget* Window() { return &window_; }
  TPellix& Field() const { return edit_->field(); }
  void Focus() const { edit_->setFocus(); }

 private:
  QWidget window_;
  PellixEdit* edit_ = nullptr;
};

// One host as the table sees it.
struct Host {
  const char* name;
  std::function<QWidget*()> widget;
  std::function<QWidget*()> window;
  std::function<TPellix&()> field;
  std::function<void()> focus;
};

// What the field holds afterwards: its text and selection.
std::string StateOf(const TPellix& field) {
  // "abc [0,3]" is three characters selected from the start, and "abc [3,0]" is a bare caret after
  // the c. The string does not tell at which end of a selection the caret stands.
  return field.Text() + " [" + std::to_string(field.SelStart()) + "," +
         std::to_string(field.SelLength()) + "]";
}

struct Row {
  const char* name;
  // Written with SetText() before the input runs, so each row starts from its own text and not
  // from what the previous row left.
  const char* text;
  // Qt's input; returns what the widget answered, if anything.
  std::function<std::string(QWidget*)> input;
  // Compared with what input returns, so it is empty for the rows that have nothing to report.
  const char* answer;
  const char* state;
};

// Runs the whole table on the form's field first and then on the PellixEdit. The expectations are
// shared, so a row passes only if both hosts give the same literal answer and state. The input
// lambdas capture nothing: a row can affect another only through the reused field and the
// clipboard.
TEST(TwoHostsTest, TheSameInputReachesTheFieldFromAFormAndFromAPellixEdit) {
  const ScopedLocale us(UsLocale());
  // The context menu rows list the enabled commands, and two of them expect no edit-paste. Text
  // left on the clipboard from before would add it.
  QGuiApplication::clipboard()->clear();
  FormHost form;
  WidgetHost widget;
  // The lambdas capture form and widget by reference, so the table must not outlive them. The
  // field lambdas spell out TPellix& because a deduced return type would be a plain TPellix, not
  // the field itself.
  const Host hosts[] = {
      {"form field", [&] { return form.Widget(); }, [&] { return form.Window(); },
       [&]() -> TPellix& { return form.Field(); }, [&] { form.Focus(); }},
      {"PellixEdit", [&] { return widget.Widget(); }, [&] { return widget.Window(); },
       [&]() -> TPellix& { return widget.Field(); }, [&] { widget.Focus(); }},
  };
  const Row rows[] = {
      {"typed keys", "",
       [](QWidget* w) {
         QTest::keyClicks(w, "ab1");
         return std::string();
       },
       "", "ab1 [3,0]"},
      {"Backspace", "abc",
       [](QWidget* w) {
         // End puts the caret at a known place first, so the row does not depend on where
         // SetText() leaves it. Backspace then takes the c, and the caret goes from 3 to 2.
         QTest::keyClick(w, Qt::Key_End);
         QTest::keyClick(w, Qt::Key_Backspace);
         return std::string();
       },
       "", "ab [2,0]"},
      {"Shift+Home selects", "abc",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_End);
         QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
         return std::string();
       },
       "", "abc [0,3]"},
      {"Ctrl+Z undoes", "",
       [](QWidget* w) {
         QTest::keyClicks(w, "xy");
         // One undo is expected to take back both letters, not just the y.
         QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
         return std::string();
       },
       "", " [0,0]"},
      {"input-method commit", "a",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_End);
         QInputMethodEvent commit;
         // Positions count characters, not UTF-8 bytes: one letter plus three committed ones puts
         // the caret at 4, where counting bytes would give 6.
         commit.setCommitString(QStringLiteral("\u00e9t\u00e9"));
         QApplication::sendEvent(w, &commit);
         return std::string();
       },
       "", "a\u00e9t\u00e9 [4,0]"},
      {"input-method query", "na\u00efve",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_End);
         // Selects backwards so that caret and anchor differ: in the five characters the anchor
         // stays at 5 and the caret moves to 4, with the last e between them. Swapping the two
         // answers would show.
         QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
         return w->inputMethodQuery(Qt::ImSurroundingText).toString().toStdString() + " " +
                std::to_string(w->inputMethodQuery(Qt::ImCursorPosition).toInt()) + " " +
                std::to_string(w->inputMethodQuery(Qt::ImAnchorPosition).toInt()) + " " +
                w->inputMethodQuery(Qt::ImCurrentSelection).toString().toStdString() + " " +
                (w->inputMethodQuery(Qt::ImEnabled).toBool() ? "enabled" : "disabled");
       },
       "na\u00efve 4 5 e enabled", "na\u00efve [4,1]"},
      {"input-method caret rectangle", "ab",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_Home);
         const QRect home = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
         QTest::keyClick(w, Qt::Key_End);
         const QRect end = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
         // Only relations are checked, as the pixel values depend on font and style: both
         // rectangles lie inside the widget, and the one after "ab" is further right on the same
         // line.
         const bool inside = w->rect().contains(home) && w->rect().contains(end);
         const bool moved = end.left() > home.left() && end.top() == home.top();
         return std::string(inside && moved && home.height() > 0 ? "at the caret" : "elsewhere");
       },
       "at the caret", "ab [2,0]"},
      {"click past the end", "abc",
       [](QWidget* w) {
         // Home first, so that the click has something to do: it must move the caret from 0 to 3,
         // and an ignored click would leave [0,0].
         QTest::keyClick(w, Qt::Key_Home);
         QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
         return std::string();
       },
       "", "abc [3,0]"},
      {"double click", "abc",
       [](QWidget* w) {
         QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
         return std::string();
       },
       "", "abc [0,3]"},
      {"accessible selection", "abcd",
       [](QWidget* w) {
         QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
         if (!a || !a->textInterface()) return std::string("no text interface");
         // The arguments are the selection's index, its start and its end, the end not included: 1
         // to 3 covers "bc", which the field reports as start 1, length 2, with the cursor at 3.
         a->textInterface()->setSelection(0, 1, 3);
         return a->textInterface()->text(0, 4).toStdString() + " " +
                std::to_string(a->textInterface()->cursorPosition());
       },
       "abcd 3", "abcd [1,2]"},
      {"context menu: select all", "abc",
       [](QWidget* w) {
         // End leaves nothing selected, so cut, copy and delete are missing from the expected
         // list. Each listed name is followed by a space, the last one too.
         QTest::keyClick(w, Qt::Key_End);
         return RunFromContextMenu(w, "select-all");
       },
       "select-all ", "abc [0,3]"},
      {"context menu: delete", "abc",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_End);
         QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
         return RunFromContextMenu(w, "delete");
       },
       "edit-cut edit-copy delete select-all ", "ab [2,0]"},
      {"context menu: paste", "abc",
       [](QWidget* w) {
         QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
         QTest::keyClick(w, Qt::Key_End);
         const std::string enabled = RunFromContextMenu(w, "edit-paste");
         // Cleared again before the row ends, because the second host runs the same rows
         // afterwards and its earlier menu rows expect paste to be disabled.
         QGuiApplication::clipboard()->clear();
         return enabled;
       },
       "edit-paste select-all ", "abcxy [5,0]"},
  };
  for (const Host& host : hosts) {
    host.window()->activateWindow();
    // Keyboard focus needs an active window. Without one every row of this host would fail for the
    // same reason, so the test stops here, while a failing row below lets the others run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window())) << host.name;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(host.name) + ": " + row.name);
      host.focus();
      host.field().SetText(row.text);
      EXPECT_EQ(row.input(host.widget()), row.answer);
      EXPECT_EQ(StateOf(host.field()), row.state);
    }
  }
}

// Needs a platform with a primary selection, as X11 has, and is skipped elsewhere. Neither window
// is activated or focused first: the click alone has to do the work.
TEST(TwoHostsTest, AMiddleClickPastesThePrimarySelectionIntoEither) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this desktop has no primary selection";
  const ScopedLocale us(UsLocale());
  FormHost form;
  WidgetHost widget;
  for (auto [widgetOf, field] : {std::pair<QWidget*, TPellix*>{form.Widget(), &form.Field()},
                                 std::pair<QWidget*, TPellix*>{widget.Widget(), &widget.Field()}}) {
    field->SetText("ad");
    clipboard->setText(QStringLiteral("clipboard"), QClipboard::Clipboard);
    // The two clipboards hold different texts, so the result names its source: "bc" after "ad"
    // gives "adbc", while the ordinary clipboard would give "adclipboard".
    clipboard->setText(QStringLiteral("bc"), QClipboard::Selection);
    QTest::mouseClick(widgetOf, Qt::MiddleButton, {}, QPoint(widgetOf->width() - 4, 8));
    EXPECT_EQ(field->Text(), "adbc");
    // The clipboard is left as it was.
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("clipboard"));
  }
}

}  // namespace
}  // namespace pellix
