// Random events through Qt on a shown form with a field of every format, every field checked after
// each.
#include "QtFieldSession.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FieldInvariants.h"
#include "FieldProperties.h"
#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include <pellix/Clock.h>
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// The eleven formats and one past them, which a stored form may hold too.
constexpr int kFieldCount = 12;
constexpr int kFormWidth = 440;
constexpr int kFormHeight = 260;

// Texts that arrive from outside: typed keys' texts, and what an input
// method or the clipboard may hand over, decomposed accents, characters
// beyond the basic plane, a lone surrogate, NUL and controls among them.
QString HostileText(FuzzInput& in) {
  static const std::array<QString, 12> kPieces = {
      QStringLiteral("12"),       QStringLiteral("-3,5.0"),
      QStringLiteral("e\u0301"),  QString::fromUcs4(U"\U0001F600"),
      QString(QChar(0xD800)),     QString(QChar(0)),
      QStringLiteral("\t\r\n"),   QStringLiteral("$1,234.50"),
      QStringLiteral("(7)"),      QStringLiteral("12/31/1999"),
      QStringLiteral("11:59 pm"), QStringLiteral("\u202E\u00A0")};
  switch (in.Pick(4)) {
    case 0:
      return QString::fromUtf8(FuzzedTyping(in));
    case 1:
      return QString::fromUtf8(in.Text(300));
    case 2: {
      // Long enough to pass the short string's limit many times over.
      const QString& piece = kPieces[in.Pick(kPieces.size())];
      return piece.repeated(1 + static_cast<int>(in.Byte()) * 4);
    }
    default: {
      QString text;
      for (std::size_t n = in.Pick(6); n > 0; --n) text += kPieces[in.Pick(kPieces.size())];
      return text;
    }
  }
}

Qt::KeyboardModifiers FuzzedModifiers(FuzzInput& in) {
  const std::uint8_t bits = in.Byte();
  Qt::KeyboardModifiers m;
  // Mostly none, so that typing dominates.
  if (bits & 0x80) return m;
  if (bits & 1) m |= Qt::ShiftModifier;
  if (bits & 2) m |= Qt::ControlModifier;
  if (bits & 4) m |= Qt::AltModifier;
  if (bits & 8) m |= Qt::KeypadModifier;
  return m;
}

class QtSession {
 public:
  QtSession(QtApplication& app, FuzzInput& in)
      : app_(app), in_(in), clock_(in.Raw<std::uint16_t>() % 10000) {
    app_.Windows().SetErrorHandler(
        [this](const std::exception& e) { errors_.emplace_back(e.what()); });
    form_->SetBounds(0, 0, kFormWidth, kFormHeight);
    for (int i = 0; i < kFieldCount; ++i) fields_.push_back(&MakeField(i));
    form_->Show();
    QCoreApplication::processEvents();
  }

  // The form goes with a field focused at times; an exit from inside its
  // destruction has no whole field left to check.
  ~QtSession() {
    for (TPellix* field : fields_) field->OnExit = nullptr;
    root_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app_.Windows().SetErrorHandler(nullptr);
  }
  QtSession(const QtSession&) = delete;
  QtSession& operator=(const QtSession&) = delete;

  // False once the bytes run out.
  bool Step(std::size_t step) {
    if (in_.Empty()) return false;
    const std::size_t index = in_.Pick(fields_.size());
    TPellix& field = *fields_[index];
    const std::string textBefore = field.Text();
    const TypedViews viewsBefore = field.Views();
    for (const TPellix* f : fields_) checks_.BeforeEvent(*f);
    const std::size_t op = in_.Pick(kFirstWrite + kPropertyWrites);
    FieldChange change = FieldChange::kNone;
    if (op < 12) {
      Key();
    } else if (op < 14) {
      InputMethod();
    } else if (op < 20) {
      Mouse(field, op - 14);
    } else if (op < 22) {
      Paste(field, op == 21);
    } else if (op < 25) {
      Focus(field, op - 22);
    } else if (op < 27) {
      Window(op == 26);
    } else if (op == 27) {
      QCoreApplication::processEvents();
    } else if (op == 28) {
      Replace(index);
    } else {
      change = WriteProperty(in_, field, *form_, op - kFirstWrite);
    }
    FuzzCheck(errors_.empty(), "an event handler let an error out",
              errors_.empty() ? std::string()
                              : errors_.front() + " (event " + std::to_string(step) + ")");
    for (const TPellix* f : fields_) checks_.CheckTexts(*f);
    checks_.CheckChange(*fields_[index], change, textBefore, viewsBefore, step);
    const bool focusEvent = op >= 22 && op < 25;
    for (const TPellix* f : fields_) {
      checks_.AfterEvent(*f, focusEvent, f == fields_[index] && op >= kFirstWrite, step);
    }
    return true;
  }

 private:
  static constexpr std::size_t kFirstWrite = 29;
  static constexpr std::size_t kExit = 99;

  // The field of format `i`, its place and properties chosen by the bytes.
  TPellix& MakeField(int i) {
    auto* field = new TPellix(form_);
    field->SetParent(form_);
    field->SetBounds(10 + (i % 2) * 215, 10 + (i / 2) * 40, 205, field->Height());
    field->SetClock(clock_);
    field->SetEpoch(static_cast<std::int16_t>(in_.Raw<std::uint16_t>() % 2100));
    field->SetDecimals(static_cast<std::int16_t>(static_cast<int>(in_.Pick(24)) - 3));
    field->SetDigits(static_cast<std::int16_t>(in_.Pick(22)));
    field->SetRoundValue(in_.Byte() & 1);
    field->SetShowZero(in_.Byte() & 1);
    field->SetFormat(static_cast<TFormat>(i));
    field->SetValue(FuzzedValue(in_));
    checks_.CheckViewsFresh(*field, 0);
    field->OnExit = [this, field](TComponent&) {
      checks_.CheckViewsFresh(*field, kExit);
      checks_.CheckRendered(*field, kExit);
    };
    return *field;
  }

  // The program frees a field, focused or not, and makes another in its
  // place, as a form that changes its layout does.
  void Replace(std::size_t index) {
    TPellix* old = fields_[index];
    old->OnExit = nullptr;
    checks_.Forget(*old);
    delete old;
    fields_[index] = &MakeField(static_cast<int>(index));
  }

  // The form's window while it is on the screen; events go nowhere else.
  QWindow* ShownWindow() const {
    QWidget* widget = QtWindowSystem::WidgetOf(*form_);
    if (!widget || !widget->isVisible()) return nullptr;
    return widget->windowHandle();
  }

  void Key() {
    static constexpr std::array<Qt::Key, 30> kKeys = {
        Qt::Key_unknown,   Qt::Key_unknown, Qt::Key_unknown, Qt::Key_0,     Qt::Key_7,
        Qt::Key_Period,    Qt::Key_Comma,   Qt::Key_Minus,   Qt::Key_A,     Qt::Key_Space,
        Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Escape,
        Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Insert,  Qt::Key_Home,  Qt::Key_End,
        Qt::Key_Left,      Qt::Key_Right,   Qt::Key_Up,      Qt::Key_Down,  Qt::Key_C,
        Qt::Key_V,         Qt::Key_X,       Qt::Key_Z,       Qt::Key_F1,    Qt::Key_Shift};
    QWindow* window = ShownWindow();
    const Qt::Key key = kKeys[in_.Pick(kKeys.size())];
    const Qt::KeyboardModifiers modifiers = FuzzedModifiers(in_);
    const std::size_t action = in_.Pick(4);
    const std::size_t repeats = in_.Pick(4);
    QString text;
    if (key == Qt::Key_unknown) {
      text = in_.Byte() % 4 == 0 ? HostileText(in_) : QString::fromUtf8(FuzzedTyping(in_));
    } else if (key < 0x100) {
      // What a keyboard types with the key, shifted or not.
      const QChar typed(static_cast<char16_t>(key));
      text = modifiers & Qt::ShiftModifier ? typed : typed.toLower();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      text = QStringLiteral("\r");
    } else if (key == Qt::Key_Backspace) {
      text = QStringLiteral("\b");
    } else if (key == Qt::Key_Tab) {
      text = QStringLiteral("\t");
    } else if (key == Qt::Key_Escape) {
      text = QStringLiteral("\x1b");
    }
    if (!window) return;
    if (action < 3) {
      QTest::sendKeyEvent(static_cast<QTest::KeyAction>(action), window, key, text, modifiers);
      return;
    }
    // A key held down: its press repeats, then it is let go.
    QTest::simulateEvent(window, true, key, modifiers, text, false);
    for (std::size_t n = repeats; n > 0; --n) {
      QTest::simulateEvent(window, true, key, modifiers, text, true);
    }
    QTest::simulateEvent(window, false, key, modifiers, text, false);
  }

  void InputMethod() {
    const QString commit = HostileText(in_);
    const QString preedit = in_.Byte() & 1 ? QString() : QString::fromUtf8(FuzzedTyping(in_));
    const int replaceFrom = static_cast<int>(in_.Byte() % 8) - 4;
    const int replaceLength = static_cast<int>(in_.Byte() % 4);
    QObject* target = QGuiApplication::focusObject();
    if (!target || !ShownWindow()) return;
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(target, &event);
  }

  // A point in or near `field`, in the window's coordinates and inside it.
  QPoint PointAt(const TPellix& field, const QWindow& window) {
    const int x = field.Left() + static_cast<int>(in_.Byte()) - 20;
    const int y = field.Top() + static_cast<int>(in_.Byte() % 40) - 8;
    return {std::clamp(x, 0, window.width() - 1), std::clamp(y, 0, window.height() - 1)};
  }

  void Mouse(const TPellix& field, std::size_t kind) {
    static constexpr std::array<Qt::MouseButton, 4> kButtons = {Qt::LeftButton, Qt::LeftButton,
                                                                Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = kButtons[in_.Pick(kButtons.size())];
    const Qt::KeyboardModifiers modifiers = FuzzedModifiers(in_) & ~Qt::KeypadModifier;
    QWindow* window = ShownWindow();
    if (!window) return;
    const QPoint at = PointAt(field, *window);
    switch (kind) {
      case 0:
        QTest::mousePress(window, button, modifiers, at);
        break;
      case 1:
        QTest::mouseRelease(window, button, modifiers, at);
        break;
      case 2:
        QTest::mouseMove(window, at);
        break;
      case 3:
        QTest::mouseClick(window, button, modifiers, at);
        break;
      case 4:
        QTest::mouseDClick(window, button, modifiers, at);
        break;
      default: {
        // A drag: press, a few moves with the button held, release.
        QTest::mousePress(window, button, modifiers, at);
        for (std::size_t n = 1 + in_.Pick(4); n > 0; --n)
          QTest::mouseMove(window, PointAt(field, *window));
        QTest::mouseRelease(window, button, modifiers, PointAt(field, *window));
        break;
      }
    }
  }

  // From the clipboard by its keys, or the primary selection by a middle
  // click where the desktop has one.
  void Paste(const TPellix& field, bool selection) {
    const QString text = HostileText(in_);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool useSelection = selection && clipboard->supportsSelection();
    const QClipboard::Mode mode = useSelection ? QClipboard::Selection : QClipboard::Clipboard;
    if (in_.Byte() % 8 == 0) {
      // Another program's copy with no plain text in it.
      auto* data = new QMimeData;
      data->setHtml(text);
      clipboard->setMimeData(data, mode);
    } else {
      clipboard->setText(text, mode);
    }
    const bool shiftInsert = in_.Byte() & 1;
    QWindow* window = ShownWindow();
    if (!window) return;
    if (useSelection) {
      QTest::mouseClick(window, Qt::MiddleButton, {}, PointAt(field, *window));
    } else if (shiftInsert) {
      QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
      QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }
  }

  void Focus(TPellix& field, std::size_t kind) {
    switch (kind) {
      case 0: {
        // Qt moves the focus itself, as an accessibility tool or another
        // widget of the program may.
        static constexpr std::array<Qt::FocusReason, 3> kReasons = {
            Qt::OtherFocusReason, Qt::TabFocusReason, Qt::MouseFocusReason};
        const Qt::FocusReason reason = kReasons[in_.Pick(kReasons.size())];
        if (QWidget* widget = QtWindowSystem::WidgetOf(field)) widget->setFocus(reason);
        break;
      }
      case 1:
        // The program's call: focusing a hidden or disabled control is refused.
        try {
          field.SetFocus();
        } catch (const EInvalidOperation&) {
          FuzzCheck(!field.CanFocus(), "a focusable control refused the focus", field.Text());
        }
        break;
      default:
        // Another window takes the activation, and gives it back later.
        if (other_.isActiveWindow() || !other_.isVisible()) {
          if (!other_.isVisible()) {
            other_.setGeometry(kFormWidth + 20, 0, 100, 60);
            other_.show();
          }
          other_.activateWindow();
          QApplication::setActiveWindow(&other_);
        } else if (QWidget* widget = QtWindowSystem::WidgetOf(*form_)) {
          widget->activateWindow();
          QApplication::setActiveWindow(widget);
        }
        QCoreApplication::processEvents();
        break;
    }
  }

  // Resized by the desktop or by the program, given another font, or
  // minimised and restored.
  void Window(bool lifeCycle) {
    QWidget* widget = QtWindowSystem::WidgetOf(*form_);
    const int width = 1 + static_cast<int>(in_.Byte()) * 3;
    const int height = 1 + static_cast<int>(in_.Byte()) * 2;
    const std::size_t how = in_.Pick(3);
    if (!lifeCycle) {
      if (how == 0) {
        form_->SetBounds(form_->Left(), form_->Top(), width, height);
      } else if (how == 1) {
        // A new font for the form reaches every field that takes its parent's.
        form_->Font().SetSize(1 + width % 30);
      } else if (widget) {
        widget->resize(width, height);
      }
    } else if (widget && widget->isVisible()) {
      if (how == 0) {
        widget->showMinimized();
      } else {
        widget->showNormal();
      }
    }
    QCoreApplication::processEvents();
  }

  QtApplication& app_;
  FuzzInput& in_;
  FixedClock clock_;
  FieldInvariants checks_{clock_};
  std::vector<std::string> errors_;
  std::unique_ptr<TComponent> root_ = std::make_unique<TComponent>(app_.GetServices());
  TForm* form_ = new TForm(root_.get());
  std::vector<TPellix*> fields_;
  // Another top-level window of the program, to take the activation.
  QWidget other_;
};

}  // namespace

std::size_t RunQtFieldSession(QtApplication& app, FuzzInput& in, std::size_t maxSteps) {
  const ScopedLocale locale(SessionLocale(in));
  std::size_t steps = 0;
  {
    QtSession session(app, in);
    while (steps < maxSteps && session.Step(steps)) ++steps;
  }
  return steps;
}

}  // namespace pellix
