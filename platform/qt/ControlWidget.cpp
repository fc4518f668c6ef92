// The widget that shows one control's window and hands the window's input to the control.
#include "platform/qt/ControlWidget.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>
#include <cmath>
#include <exception>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"

namespace pellix {

namespace {

struct Point {
  int x;
  int y;
};

// Positions are fractional on a scaled screen; a pixel is the one the
// pointer is over.
Point PositionOf(const QMouseEvent& e) {
  const QPointF p = e.position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

}  // namespace

ControlWidget::ControlWidget(TWinControl& control, QtWindowSystem& system, EditableText* text,
                             QWidget* parent)
    : QWidget(parent), control_(&control), text_(text), system_(system) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled, text != nullptr);
}

void ControlWidget::StartTimer(int intervalMs) { timer_.start(intervalMs, this); }

void ControlWidget::StopTimer() { timer_.stop(); }

bool ControlWidget::event(QEvent* e) {
  // Activation reaches every widget of the window; the form acts on it once.
  if (e->type() == QEvent::WindowActivate && isWindow()) {
    Deliver([](TWinControl& c) { c.FocusIn(); });
  }
  return QWidget::event(e);
}

bool ControlWidget::focusNextPrevChild(bool) {
  // Declining makes QWidget::event hand Tab and Shift+Tab to keyPressEvent.
  return false;
}

void ControlWidget::keyPressEvent(QKeyEvent* e) {
  e->accept();
  // With Ctrl or Alt held a key is a command, not typing, whatever text
  // the keyboard layout gives it.
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const QString text = command ? QString() : e->text();
  const Key key = KeyFromQt(e->key());
  if (key == Key::None && text.isEmpty()) return;
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  const std::string utf8 = ToUtf8(text);
  Deliver([&](TWinControl& c) { c.KeyDown(key, shift, utf8); });
}

void ControlWidget::keyReleaseEvent(QKeyEvent* e) {
  e->accept();
  // A held key repeats its press alone, as the core expects.
  if (e->isAutoRepeat()) return;
  const Key key = KeyFromQt(e->key());
  if (key == Key::None) return;
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver([&](TWinControl& c) { c.KeyUp(key, shift); });
}

void ControlWidget::inputMethodEvent(QInputMethodEvent* e) {
  e->accept();
  // A commit is text without a key; the text being composed is the input
  // method's to show.
  const std::string text = ToUtf8(e->commitString());
  if (text.empty()) return;
  Deliver([&](TWinControl& c) { c.KeyDown(Key::None, kNoModifier, text); });
}

QVariant ControlWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return testAttribute(Qt::WA_InputMethodEnabled);
  return QWidget::inputMethodQuery(query);
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  e->accept();
  const auto button = MouseButtonFromQt(e->button());
  if (!button) return;
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver([&](TWinControl& c) { c.MouseDown(*button, shift, p.x, p.y); });
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver([&](TWinControl& c) { c.MouseMove(shift, p.x, p.y); });
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  const auto button = MouseButtonFromQt(e->button());
  if (!button) return;
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  Deliver([&](TWinControl& c) { c.MouseUp(*button, shift, p.x, p.y); });
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  const auto button = MouseButtonFromQt(e->button());
  if (!button) return;
  const Point p = PositionOf(*e);
  const Modifiers shift = ModifiersFromQt(e->modifiers());
  // Qt sends the double-click in place of the second press; only the left
  // button's is a double-click to the core, the others stay presses.
  if (*button == mbLeft) {
    Deliver([&](TWinControl& c) { c.DoubleClick(shift, p.x, p.y); });
  } else {
    Deliver([&](TWinControl& c) { c.MouseDown(*button, shift, p.x, p.y); });
  }
}

void ControlWidget::focusInEvent(QFocusEvent*) {
  Deliver([](TWinControl& c) { c.FocusIn(); });
}

void ControlWidget::focusOutEvent(QFocusEvent* e) {
  // Another window becoming active (an error box, another program) leaves
  // the form's focus where it is, so the control is not left; it finds its
  // focus again when the window is active once more.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  Deliver([](TWinControl& c) { c.FocusOut(); });
}

void ControlWidget::paintEvent(QPaintEvent*) {
  if (!control_) return;
  std::exception_ptr failure;
  {
    QPainter painter(this);
    QtCanvas canvas(painter, palette());
    try {
      control_->PaintWindow(canvas);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // An error box opened inside a paint would paint this window again
  // within it; it opens once the paint is over.
  if (failure) {
    QTimer::singleShot(0, this, [this, failure] {
      if (control_) system_.ReportError(failure);
    });
  }
}

void ControlWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (isWindow() && e->spontaneous()) BoundsChangedByDesktop();
}

void ControlWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isWindow() && e->spontaneous()) BoundsChangedByDesktop();
}

void ControlWidget::closeEvent(QCloseEvent* e) {
  // The window stays until the core destroys it; the form's close path
  // decides what closing means (for a main form, the end of the program).
  e->ignore();
  Deliver([](TWinControl& c) { c.CloseRequested(); });
}

void ControlWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_.timerId()) {
    QWidget::timerEvent(e);
    return;
  }
  Deliver([](TWinControl& c) { c.TimerTick(); });
}

void ControlWidget::Deliver(const std::function<void(TWinControl&)>& call) {
  if (!control_) return;
  TWinControl& control = *control_;
  system_.Deliver([&] { call(control); });
  if (text_) accessibleEvents_.Update(this, *text_);
}

void ControlWidget::BoundsChangedByDesktop() {
  const QPoint at = pos();
  const QSize size = this->size();
  Deliver([&](TWinControl& c) { c.SetBounds(at.x(), at.y(), size.width(), size.height()); });
}

}  // namespace pellix
