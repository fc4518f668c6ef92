// Controls shown through widget peers: painting, keys, mouse, focus, window state and errors at the
// boundary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/CustomEdit.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/WidgetPeer.h"
#include "platform/runtime/Utf8.h"
#include "tests/platform/qt/QtTestApplication.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// A tab stop that paints a coloured block with a text and logs its input.
class Probe : public TWinControl {
 public:
  // A fixture sets the name first, so that entries written by the handlers carry it. The bounds
  // are edges, while SetBounds takes a width and a height: {10, 20, 70, 50} becomes left 10, top
  // 20, 60 wide and 30 high.
  Probe(TForm& form, const std::string& name, Rect bounds, Log& log)
      : TWinControl(&form), log_(log) {
    SetName(name);
    SetTabStop(true);
    SetParent(&form);
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    // The key is logged before it may be swallowed, so the log also shows keys the control kept.
    // Key is a reference: setting it to None tells the caller that nothing is left to handle.
    OnKeyDown = [this](TComponent&, Key& key, Modifiers shift) {
      Write("key " + std::to_string(static_cast<int>(key)) + " " + std::to_string(shift));
      if (key == swallow) key = Key::None;
    };
    OnEnter = [this](TComponent&) { Write("enter"); };
    OnExit = [this](TComponent&) { Write("exit"); };
  }

  // Characters are gathered here and not in the log, so a test can check keys and typed text
  // apart.
  std::u32string typed;
  Key swallow = Key::None;
  TColor block = RGB(0, 160, 0);
  bool failPaint = false;
  int ticks = 0;

  // The right and bottom edges are exclusive: {4, 4, 14, 14} colours the pixels 4 to 13 each way.
  // The pixel tests depend on these numbers, with 13,13 inside the block and 14,14 already
  // background.
  void Paint(Canvas& canvas) override {
    if (failPaint) throw EConvertError("paint failed");
    canvas.FillRect(ClientRect(), clWindow);
    canvas.FillRect({4, 4, 14, 14}, block);
  }
  // The entry is written before the inherited method runs, so it precedes whatever that sets off.
  // Its fields are button, modifiers and position: "down 0 0 5,6" is the left button without
  // modifiers at 5,6.
  void MouseDown(TMouseButton button, Modifiers shift, int x, int y) override {
    Write("down " + std::to_string(button) + " " + Where(shift, x, y));
    TWinControl::MouseDown(button, shift, x, y);
  }
  void MouseMove(Modifiers shift, int x, int y) override {
    Write("move " + Where(shift, x, y));
    TWinControl::MouseMove(shift, x, y);
  }
  void MouseUp(TMouseButton button, Modifiers shift, int x, int y) override {
    Write("up " + std::to_string(button) + " " + Where(shift, x, y));
    TWinControl::MouseUp(button, shift, x, y);
  }
  // There is no button among the parameters, so the entry has none either.
  void DoubleClick(Modifiers shift, int x, int y) override {
    Write("double " + Where(shift, x, y));
    TWinControl::DoubleClick(shift, x, y);
  }
  void TimerTick() override { ++ticks; }

 protected:
  // Input methods send their text to windows that take text.
  void CreateWindowHandle(const WindowParams& params) override {
    // The parameters come in as const, so a copy carries the added text pointer on to the
    // inherited method.
    WindowParams takingText = params;
    takingText.text = &text_;
    TWinControl::CreateWindowHandle(takingText);
  }
  // Called once for each character, a whole code point, so "é€" makes two calls and needs no
  // decoding.
  void WMChar(char32_t c) override { typed += c; }

 private:
  static std::string Where(Modifiers shift, int x, int y) {
    return std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  // All probes of a test share one log; the name in front tells them apart and keeps the order of
  // events between them visible, such as one's exit before the other's enter.
  void Write(const std::string& entry) { log_.push_back(Name() + " " + entry); }

  // The window takes text; what it holds does not matter here.
  struct NoText final : EditableText {
    // The answers agree with each other on an empty text: no characters, the caret and the
    // selection at 0, nothing selected.
    std::string ShownText() const override { return {}; }
    std::string ReadableText() const override { return {}; }
    std::string LabelText() const override { return {}; }
    std::size_t CaretIndex() const override { return 0; }
    std::size_t SelectionStart() const override { return 0; }
    std::size_t SelectionLength() const override { return 0; }
    Rect CaretRect() const override { return {}; }
    void SelectRange(std::size_t, std::size_t) override {}
    bool TextReadOnly() const override { return false; }
    bool CanRun(TextCommand) const override { return false; }
    void Run(TextCommand) override {}
  };

  // Held by reference, so the log has to be destroyed after the probe.
  Log& log_;
  // Its address goes to the window in CreateWindowHandle, so it is a member and lives as long as
  // the probe.
  NoText text_;
};

// Each test gets a fresh form with three probes, shown and active, on the one shared application.
// Whatever a test changes on that application stays for the next one unless it is put back.
class WidgetPeerTest : public ::testing::Test {
 protected:
  WidgetPeerTest() : services_(app_.Metrics(), app_.GetClipboard(), &app_.Windows()) {
    // Set before the form exists, so errors during its creation are recorded too. The handler
    // captures this fixture, which the application outlives; the destructor must therefore take it
    // away.
    app_.Windows().SetErrorHandler([this](const std::exception& e) { errors.push_back(e.what()); });
    form = new TForm(&root_);
    form->SetCaption("Probe form");
    form->SetBounds(20, 30, 200, 100);
    // A and B stand side by side and C below A, each 60 by 30, which leaves the area under B free
    // for controls that tests add. They are created in tab order: from A the focus goes to B, and
    // from C round to A.
    a = new Probe(*form, "A", {10, 20, 70, 50}, log);
    b = new Probe(*form, "B", {100, 20, 160, 50}, log);
    c = new Probe(*form, "C", {10, 60, 70, 90}, log);
    form->Show();
    formWidget = QtWindowSystem::WidgetOf(*form);
    // Focus tests compare QApplication::focusWidget(), which needs an active window; without these
    // waits they would depend on how fast the window system answers.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(formWidget));
    EXPECT_TRUE(QTest::qWaitForWindowActive(formWidget));
    // Showing the form already moves the focus to A; clearing removes what that wrote, so tests
    // can compare the whole log.
    log.clear();
  }
  // The body runs before the members are destroyed, so the handler is gone before the vector it
  // writes to.
  ~WidgetPeerTest() override { app_.Windows().SetErrorHandler({}); }

  static QWidget* W(const TWinControl& control) { return QtWindowSystem::WidgetOf(control); }

  // The logs outlive the controls, which may write to them while they go.
  Log log;
  std::vector<std::string> errors;
  // Members are initialised in the order they are declared: app_ before services_, which is built
  // from it, and services_ before root_. Moving one of them up would use another before it is set.
  QtApplication& app_ = TestApplication();
  Services services_;
  // Destroyed before the services and the logs declared above it. The form is created with this as
  // its owner, and the pointers below are never deleted by the fixture.
  TComponent root_{services_};
  TForm* form = nullptr;
  Probe* a = nullptr;
  Probe* b = nullptr;
  Probe* c = nullptr;
  QWidget* formWidget = nullptr;
};

TEST_F(WidgetPeerTest, ChildWindowsArePlainChildWidgetsOfTheirParents) {
  ASSERT_NE(W(*a), nullptr);
  EXPECT_EQ(W(*a)->parentWidget(), formWidget);
  // Without a native window of its own, the control is drawn into its form's window.
  EXPECT_FALSE(W(*a)->testAttribute(Qt::WA_NativeWindow));
  EXPECT_TRUE(formWidget->isWindow());
  EXPECT_EQ(W(*a)->geometry(), QRect(10, 20, 60, 30));
  // The form's bounds give the size of the client area, as QWidget::size() leaves out the window
  // frame.
  EXPECT_EQ(formWidget->size(), QSize(200, 100));
  EXPECT_EQ(formWidget->windowTitle(), "Probe form");
}

// A child window filled with one colour, with no name to keep unique, so
// that a form can hold tens of thousands.
class Block : public TWinControl {
 public:
  Block(TForm& form, Rect bounds, TColor color) : TWinControl(&form), color_(color) {
    SetParent(&form);
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  }
  void Paint(Canvas& canvas) override { canvas.FillRect(ClientRect(), color_); }

 private:
  TColor color_;
};

// Qt paints a widget's children recursing once for each that meets the
// painted area: 30,000 child windows in view overflowed an 8 MiB stack
// while they were all children of the form's widget.
TEST_F(WidgetPeerTest, AWindowPaintsTensOfThousandsOfChildWindowsInView) {
  // All of them lie on the same spot in view, so each one meets the painted area. The remainder
  // keeps the blue part within a byte, from 0 to 199, and none of them has any red.
  for (int i = 0; i < 30000; ++i)
    new Block(*form, {0, 0, 90, 50}, RGB(0, 0, static_cast<std::uint8_t>(i % 200)));
  // Created last and so on top: a red pixel proves that painting got through to the end of the
  // stack.
  new Block(*form, {0, 0, 90, 50}, RGB(200, 0, 0));
  const QImage image = formWidget->grab().toImage();
  EXPECT_EQ(image.pixelColor(40, 20), QColor(200, 0, 0));
  // B starts at 100,20 and its block 4 pixels further in, so 105,25 lies inside it.
  EXPECT_EQ(image.pixelColor(105, 25), QColor(0, 160, 0)) << "B, beside them";
}

// Past the first thousand children, windows sit in groups inside the form's
// widget; they keep their place, their stacking and their input.
TEST_F(WidgetPeerTest, ChildWindowsBeyondAThousandKeepTheirPlaceAndInput) {
  // With the three probes this passes the first thousand, so the two windows created next land in
  // a group.
  for (int i = 0; i < 2500; ++i) new Block(*form, {0, 0, 5, 5}, RGB(0, 0, 90));
  Probe* late = new Probe(*form, "Late", {100, 60, 160, 90}, log);
  // Overlaps the lower right corner of Late: 155,85 belongs to both, and the later one has to win.
  Block* cover = new Block(*form, {150, 80, 170, 95}, RGB(200, 0, 0));
  QWidget* widget = W(*late);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(widget->parentWidget(), formWidget);
  // mapTo adds up the offsets of the widgets between, so the place holds whatever the group's own
  // position is.
  EXPECT_EQ(widget->mapTo(formWidget, QPoint(0, 0)), QPoint(100, 60));
  // The form has 2,505 child windows by now, yet far fewer direct child widgets.
  EXPECT_LT(formWidget->children().size(), 1100);

  const QImage image = formWidget->grab().toImage();
  EXPECT_EQ(image.pixelColor(105, 65), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(155, 85), QColor(200, 0, 0)) << "a later window lies above";
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 90));

  // Input is sent to the window, not to the widget, so that Qt has to find the target through the
  // groups itself.
  QWindow* window = formWidget->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(105, 66));
  // 105,66 in the form is 5,6 in Late. Sent to the window, the click brings a move ahead of the
  // press.
  EXPECT_EQ(log, (Log{"Late move 0 5,6", "Late down 0 0 5,6", "Late up 0 0 5,6"}));
  late->SetFocus();
  QTest::keyClick(window, Qt::Key_Q);
  EXPECT_EQ(late->typed, U"q");
  log.clear();
  // Where no window is, the mouse reaches none of them.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(190, 95));
  EXPECT_EQ(log, (Log{}));
  static_cast<void>(cover);
}

TEST_F(WidgetPeerTest, GrabShowsWhatTheControlPainted) {
  const QImage image = W(*a)->grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(13, 13), QColor(0, 160, 0));
  // What Paint fills with clWindow comes out as the palette's Base colour.
  EXPECT_EQ(image.pixelColor(14, 14), W(*a)->palette().color(QPalette::Active, QPalette::Base));
  // Within the form the block sits at the control's place.
  const QImage whole = formWidget->grab().toImage();
  EXPECT_EQ(whole.pixelColor(10 + 5, 20 + 5), QColor(0, 160, 0));
}

TEST_F(WidgetPeerTest, SystemColoursFollowTheWidgetsPalette) {
  QPalette palette = W(*a)->palette();
  palette.setColor(QPalette::Base, QColor(250, 240, 10));
  W(*a)->setPalette(palette);
  // 20,20 is outside the block, so it shows the background, which takes the palette of the moment
  // and not one remembered from creation.
  EXPECT_EQ(W(*a)->grab().toImage().pixelColor(20, 20), QColor(250, 240, 10));
}

TEST_F(WidgetPeerTest, InvalidateAndRepaintShowNewPaint) {
  a->block = RGB(200, 0, 0);
  a->Repaint();
  EXPECT_EQ(W(*a)->grab().toImage().pixelColor(5, 5), QColor(200, 0, 0));
}

TEST_F(WidgetPeerTest, TypedTextReachesTheControlAsUtf8) {
  // A has the focus since the form was shown, so this adds no "enter" to the log compared below.
  a->SetFocus();
  QTest::keyClicks(W(*a), "ab");
  // Keys that type a character no key code of the core names bring it as
  // their text.
  QTest::sendKeyEvent(QTest::Click, W(*a), Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Click, W(*a), Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
  EXPECT_EQ(a->typed, U"abé€");
  // Four characters are typed but only two keys logged: é and € have no key code in the core and
  // arrive as text alone. Letters are logged by their capital's code, so "a" gives 65.
  const Log keys = {"A key " + std::to_string('A') + " 0", "A key " + std::to_string('B') + " 0"};
  EXPECT_EQ(log, keys);
}

TEST_F(WidgetPeerTest, InputMethodCommitsArriveAsTypedCharacters) {
  a->SetFocus();
  // True because the probe hands its window an EditableText.
  EXPECT_TRUE(W(*a)->inputMethodQuery(Qt::ImEnabled).toBool());
  QInputMethodEvent preedit(QStringLiteral("e"), {});
  QApplication::sendEvent(W(*a), &preedit);
  // Text still being composed is not typed yet; only the commit counts.
  EXPECT_EQ(a->typed, U"");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("é€"));
  QApplication::sendEvent(W(*a), &commit);
  EXPECT_EQ(a->typed, U"é€");
}

TEST_F(WidgetPeerTest, KeysCarryTheirModifiersAndCommandsTypeNothing) {
  a->SetFocus();
  QTest::keyClick(W(*a), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
  QTest::keyClick(W(*a), Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(W(*a), Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(W(*a), Qt::Key_F4);
  QTest::keyClick(W(*a), 'b');
  // Modifiers are bits and add up, as with Shift and Control on the first key. All five keys are
  // logged, but only the last one types a character.
  const Log expected = {
      "A key " + std::to_string(static_cast<int>(Key::Left)) + " " + std::to_string(kShift | kCtrl),
      "A key " + std::to_string(static_cast<int>(Key::A)) + " " + std::to_string(kAlt),
      "A key " + std::to_string('B') + " " + std::to_string(kCtrl),
      "A key " + std::to_string(static_cast<int>(Key::F4)) + " 0",
      "A key " + std::to_string('B') + " 0",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(a->typed, U"b");
}

TEST_F(WidgetPeerTest, TabAndBacktabMoveTheFocusThroughTheCore) {
  a->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), W(*a));
  log.clear();
  QTest::keyClick(W(*a), Qt::Key_Tab);
  EXPECT_EQ(form->FocusedControl(), b);
  EXPECT_EQ(QApplication::focusWidget(), W(*b));
  // Qt has a separate key for going back, but the core sees Tab with Shift, as the expected log
  // shows.
  QTest::keyClick(W(*b), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(form->FocusedControl(), a);
  EXPECT_EQ(QApplication::focusWidget(), W(*a));
  const std::string tab = std::to_string(static_cast<int>(Key::Tab));
  // The key goes to the control that has the focus, and only then does the focus move: exit on the
  // old one before enter on the new.
  const Log expected = {"A key " + tab + " 0",
                        "A exit",
                        "B enter",
                        "B key " + tab + " " + std::to_string(kShift),
                        "B exit",
                        "A enter"};
  EXPECT_EQ(log, expected);
}

TEST_F(WidgetPeerTest, QtDoesNotMoveTheFocusWhenTheCoreKeepsTab) {
  a->SetFocus();
  // The handler turns Tab into None, so the core does not move the focus. QWidget would by default
  // do so itself for both keys, and the peer has to prevent that.
  a->swallow = Key::Tab;
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    QTest::keyClick(W(*a), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(form->FocusedControl(), a) << key;
    EXPECT_EQ(QApplication::focusWidget(), W(*a)) << key;
  }
}

TEST_F(WidgetPeerTest, QtFocusFollowsTheCore) {
  c->SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), W(*c));
  form->PerformNextControl();
  EXPECT_EQ(QApplication::focusWidget(), W(*a));
  // Focus a widget from Qt's side, as the window system might: the core
  // runs the move.
  W(*b)->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(form->FocusedControl(), b);
  EXPECT_EQ(log.back(), "B enter");
}

TEST_F(WidgetPeerTest, MouseInputArrivesInClientCoordinates) {
  QTest::mousePress(W(*b), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseMove(W(*b), QPoint(7, 8));
  QTest::mouseRelease(W(*b), Qt::LeftButton, Qt::ShiftModifier, QPoint(9, 10));
  // Qt's double-click stands in for the second press.
  QTest::mouseDClick(W(*b), Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
  QTest::mouseRelease(W(*b), Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
  // Only the left button's double-click reaches DoubleClick; this one arrives as an ordinary
  // press, "down 1", so the button is not lost.
  QTest::mouseDClick(W(*b), Qt::RightButton, Qt::ControlModifier, QPoint(3, 4));
  QTest::mouseRelease(W(*b), Qt::RightButton, Qt::ControlModifier, QPoint(3, 4));
  const std::string shift = std::to_string(kShift);
  const std::string ctrl = std::to_string(kCtrl);
  const Log expected = {"B down 0 " + shift + " 5,6", "B move 0 7,8",   "B up 0 " + shift + " 9,10",
                        "B double 0 11,12",           "B up 0 0 11,12", "B down 1 " + ctrl + " 3,4",
                        "B up 1 " + ctrl + " 3,4"};
  EXPECT_EQ(log, expected);
  // A press does not focus a control that does not ask for it.
  EXPECT_NE(form->FocusedControl(), b);
}

TEST_F(WidgetPeerTest, StateChangesReachTheWidget) {
  b->SetBounds(110, 25, 40, 20);
  EXPECT_EQ(W(*b)->geometry(), QRect(110, 25, 40, 20));
  b->SetEnabled(false);
  EXPECT_FALSE(W(*b)->isEnabled());
  b->SetVisible(false);
  EXPECT_FALSE(W(*b)->isVisible());
  b->SetVisible(true);
  EXPECT_TRUE(W(*b)->isVisible());
  form->SetCaption("Renamed");
  EXPECT_EQ(formWidget->windowTitle(), "Renamed");
}

TEST_F(WidgetPeerTest, TimerTicksReachTheControlUntilStopped) {
  a->WindowHost()->StartTimer(5);
  // Waiting runs the event loop, without which no timer would fire. Two ticks show that the timer
  // repeats.
  EXPECT_TRUE(QTest::qWaitFor([&] { return a->ticks >= 2; }, 2000));
  a->WindowHost()->StopTimer();
  // Read after stopping, so a tick that came just before does not count as a late one.
  const int ticks = a->ticks;
  QTest::qWait(30);
  EXPECT_EQ(a->ticks, ticks);
}

TEST_F(WidgetPeerTest, ErrorsOfHandlersReachTheErrorHandlerNotQt) {
  a->SetFocus();
  // Replaces the probe's own logging handler. Qt does not support exceptions passing through its
  // event handling, so they have to be caught before control returns to it.
  a->OnKeyDown = [](TComponent&, Key&, Modifiers) { throw EConvertError("'x' is bad"); };
  a->OnMouseDown = [](TComponent&, TMouseButton, Modifiers, int, int) {
    throw std::runtime_error("no mouse");
  };
  QTest::keyClick(W(*a), Qt::Key_X);
  QTest::mouseClick(W(*a), Qt::LeftButton);
  EXPECT_EQ(errors, (std::vector<std::string>{"'x' is bad", "no mouse"}));
}

TEST_F(WidgetPeerTest, TheDefaultErrorHandlerShowsTheMessageUnderTheApplicationsTitle) {
  app_.Windows().SetErrorHandler({});
  // The application is shared by all tests, so its title is kept and put back.
  const std::string title = app_.Title();
  app_.SetTitle("Probe");
  QString caption;
  QString message;
  // Queued before the key is sent: the message box runs its own event loop inside keyClick, and
  // this is what closes it there. Without it the test would hang. If no box is open, both strings
  // stay empty and the expectations fail.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      message = box->text();
      box->reject();
    }
  });
  a->SetFocus();
  a->OnKeyDown = [](TComponent&, Key&, Modifiers) { throw EConvertError("'x' is bad"); };
  QTest::keyClick(W(*a), Qt::Key_X);
  app_.SetTitle(title);
  EXPECT_EQ(message, "'x' is bad");
  EXPECT_TRUE(caption.startsWith("Probe")) << caption.toStdString();
}

TEST_F(WidgetPeerTest, AnotherWindowTakingTheDesktopsFocusLeavesTheFormsFocusAlone) {
  a->SetFocus();
  log.clear();
  // A plain Qt window the core knows nothing of, so the form loses only the desktop's focus, not
  // its own focused control.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(form->FocusedControl(), a);
  formWidget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(formWidget));
  EXPECT_EQ(QApplication::focusWidget(), W(*a));
  // Neither exit nor enter: going away from the window and back is no change of focus inside the
  // form.
  EXPECT_EQ(log, Log{});
}

TEST_F(WidgetPeerTest, APaintErrorIsReportedAfterThePaint) {
  a->failPaint = true;
  // repaint() paints before it returns, so the error has been thrown by the next line, yet it must
  // not be reported yet: a handler that opens a message box would run an event loop inside the
  // paint. It follows from the event loop.
  W(*a)->repaint();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 2000));
  EXPECT_EQ(errors.front(), "paint failed");
  // Keeps later paints from adding more errors.
  a->failPaint = false;
}

TEST_F(WidgetPeerTest, AWindowDestroyedByItsOwnEventIsGoneSafely) {
  // Destroys the form's window, and A's with it, while A's own press is still being handled.
  a->OnMouseDown = [this](TComponent&, TMouseButton, Modifiers, int, int) {
    form->DestroyHandle();
  };
  // Becomes null once the widget is deleted. The handle is gone at once, but the widget may go
  // later, as Qt is still inside its event and mouseClick has a release to send to it.
  QPointer<QWidget> widget = W(*a);
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_FALSE(a->HandleAllocated());
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }, 2000));
  EXPECT_TRUE(errors.empty());
}

TEST_F(WidgetPeerTest, ClosingTheWindowHidesTheFormThroughTheCore) {
  formWidget->close();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(formWidget->isVisible());
  // Closing only hides: the window stays allocated.
  EXPECT_TRUE(form->HandleAllocated());
}

TEST_F(WidgetPeerTest, FixedFormsTakeTheirBorderAndIcons) {
  form->SetBorderStyle(bsSingle);
  form->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
  // Qt hides a window when its flags change, so it has to be shown again after taking the new
  // border.
  EXPECT_TRUE(formWidget->isVisible());
  // Equal limits are what keeps a window from being resized in Qt.
  EXPECT_EQ(formWidget->minimumSize(), formWidget->maximumSize());
  const Qt::WindowFlags flags = formWidget->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  // Asked for above, but a form of fixed size does not get it.
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(WidgetPeerTest, AScreenCentredFormIsCentredWhenFirstShown) {
  auto* centred = new TForm(&root_);
  // Left and top are set off-centre on purpose for this test: centring has to replace them and
  // keep the size.
  centred->SetBounds(188, 97, 300, 200);
  centred->SetPosition(poScreenCenter);
  centred->Show();
  QWidget* widget = W(*centred);
  const QRect screen = widget->screen()->geometry();
  const QSize outer = widget->frameGeometry().size();
  // Both pos() and the outer size include the frame. On a screen of 800 by 600 without a frame,
  // the form would stand at 250,200.
  EXPECT_EQ(widget->pos(),
            QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
  // The core's own position has to follow, or it would still say 188,97.
  EXPECT_EQ(centred->Left(), widget->pos().x());
  EXPECT_EQ(centred->Top(), widget->pos().y());
  EXPECT_EQ(widget->size(), QSize(300, 200));
  delete centred;
}

TEST_F(WidgetPeerTest, AnEditIsFocusedByAClickThroughTheCoreAndTakesTyping) {
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  edit->SetBounds(100, 60, 90, 24);
  edit->SetTabStop(true);
  // Puts the focus elsewhere first, so the click has something to move.
  a->SetFocus();
  QTest::mouseClick(W(*edit), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
  EXPECT_EQ(form->FocusedControl(), edit);
  EXPECT_EQ(QApplication::focusWidget(), W(*edit));
  QTest::keyClicks(W(*edit), "caf");
  QTest::sendKeyEvent(QTest::Click, W(*edit), Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral(" €"));
  QApplication::sendEvent(W(*edit), &commit);
  // Three ways of input end in one text in order: keys with a code, a key that brings only its
  // text, and an input method's commit.
  EXPECT_EQ(edit->Text(), "café €");
  // Copying goes to the desktop's clipboard.
  QTest::keyClick(W(*edit), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(W(*edit), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(app_.GetClipboard().Text(), "café €");
}

TEST_F(WidgetPeerTest, AnEditPaintsItsFrameAndBackgroundFromThePalette) {
  auto* edit = new TCustomEdit(form);
  edit->SetParent(form);
  edit->SetBounds(100, 60, 90, 24);
  edit->SetText("MMMM");
  QPalette palette = W(*edit)->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  palette.setColor(QPalette::Base, QColor(255, 255, 200));
  W(*edit)->setPalette(palette);
  // The edit is 90 wide, so columns 0 and 89 are its frame, drawn in WindowText. Column 85 is
  // inside the frame and right of the short text, so it shows the bare background.
  const QImage image = W(*edit)->grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 10), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(89, 10), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(85, 10), QColor(255, 255, 200));
}

TEST(QtApplicationTest, TerminateBeforeRunEndsTheLoopAsSoonAsItStarts) {
  QtApplication& app = TestApplication();
  // The request is remembered until Run starts; otherwise Run would not return.
  app.Terminate();
  EXPECT_EQ(app.Run(), 0);
}

TEST(QtClipboardTest, TextRoundTripsAsUtf8) {
  QtClipboard& clipboard = TestApplication().GetClipboard();
  clipboard.SetText("Grüße, €5");
  EXPECT_EQ(clipboard.Text(), "Grüße, €5");
  // Where the desktop has no primary selection, offering one changes nothing.
  QtClipboard::SetSelectionText("other");
  EXPECT_EQ(clipboard.Text(), "Grüße, €5");
}

// A paste gets the characters it reads whole, and no more than twice as
// many are converted, whatever the clipboard holds; unless its first line
// ends among them, as what follows tells whether the paste left something
// out.
TEST(QtClipboardTest, LeadingTextHoldsTheCharactersReadWhole) {
  QtClipboard& clipboard = TestApplication().GetClipboard();
  struct Row {
    const char* name;
    std::string text;
    // Counted in characters, not bytes: "Grüße" has five, though its UTF-8 takes seven bytes.
    std::size_t keep;
    // True where the entire text must come back, false where only the first keep characters are
    // fixed.
    bool whole;
  };
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two UTF-16 units
  const std::string megabyte(1 << 20, '7');
  // With 2 kept, "abc" and a clef are five UTF-16 units: a cut after four, twice 2, would split
  // the clef, but only "ab" is read. With 256 kept, the line break after "12" is among them, so
  // the whole megabyte has to come; a break behind the megabyte is not, so at most 512 characters
  // may.
  const Row rows[] = {
      {"shorter than kept", "Grüße", 255, true},
      {"longer", "abcdefgh", 3, false},
      {"pairs stay whole", clef + clef + clef, 2, false},
      {"a pair cut at the end is past what is kept", "abc" + clef, 2, false},
      {"megabytes", megabyte, 256, false},
      {"a first line that ends among them", "12\n" + megabyte + "x", 256, true},
      {"a first line that ends past them", megabyte + "\nx", 256, false},
  };
  for (const Row& row : rows) {
    clipboard.SetText(row.text);
    const std::string leading = clipboard.LeadingText(row.keep);
    if (row.whole) {
      EXPECT_EQ(leading, row.text) << row.name;
    } else {
      // More than keep may come back, so both sides are cut to the same length before comparing.
      EXPECT_EQ(Truncated(leading, row.keep), Truncated(row.text, row.keep)) << row.name;
      // The bound that keeps a paste from a huge clipboard cheap: 512 characters at most where the
      // clipboard holds 1,048,576.
      EXPECT_LE(CharCount(leading), 2 * row.keep) << row.name;
    }
  }
}

}  // namespace
}  // namespace pellix
