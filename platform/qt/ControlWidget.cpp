// The widget that shows one control's window and hands the window's input to the control.
#include "platform/qt/ControlWidget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtWindowSystem.h"

namespace pellix {

ControlWidget::ControlWidget(TWinControl& control, QtWindowSystem& system, EditableText* text,
                             QWidget* parent)
    : QWidget(parent), system_(system), translator_(*this, control, text, *this) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled, text != nullptr);
}

void ControlWidget::Detach() { translator_.Detach(); }

void ControlWidget::StartTimer(int intervalMs) { timer_.start(intervalMs, this); }

void ControlWidget::StopTimer() { timer_.stop(); }

bool ControlWidget::event(QEvent* e) {
  // Activation reaches every widget of the window; the form acts on it once.
  if (e->type() == QEvent::WindowActivate && isWindow()) {
    translator_.Deliver(false, [](TWinControl& c) { c.FocusIn(); });
  }
  return QWidget::event(e);
}

bool ControlWidget::focusNextPrevChild(bool) {
  // Declining makes QWidget::event hand Tab and Shift+Tab to keyPressEvent.
  return false;
}

void ControlWidget::keyPressEvent(QKeyEvent* e) { translator_.KeyPress(e); }

void ControlWidget::keyReleaseEvent(QKeyEvent* e) { translator_.KeyRelease(e); }

void ControlWidget::inputMethodEvent(QInputMethodEvent* e) { translator_.InputMethod(e); }

QVariant ControlWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QVariant answer = translator_.InputMethodQuery(query);
  return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void ControlWidget::mousePressEvent(QMouseEvent* e) { translator_.MousePress(e); }

void ControlWidget::mouseMoveEvent(QMouseEvent* e) { translator_.MouseMove(e); }

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) { translator_.MouseRelease(e); }

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) { translator_.MouseDoubleClick(e); }

void ControlWidget::contextMenuEvent(QContextMenuEvent* e) { translator_.ContextMenu(e); }

void ControlWidget::focusInEvent(QFocusEvent*) {
  translator_.Deliver(false, [](TWinControl& c) { c.FocusIn(); });
}

void ControlWidget::focusOutEvent(QFocusEvent* e) {
  // Another window becoming active (an error box, another program) leaves
  // the form's focus where it is, so the control is not left; it finds its
  // focus again when the window is active once more.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  translator_.Deliver(false, [](TWinControl& c) { c.FocusOut(); });
}

void ControlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas canvas(painter, palette());
  translator_.Paint(canvas);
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
  translator_.Deliver(false, [](TWinControl& c) { c.CloseRequested(); });
}

void ControlWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_.timerId()) {
    QWidget::timerEvent(e);
    return;
  }
  translator_.Deliver(false, [](TWinControl& c) { c.TimerTick(); });
}

void ControlWidget::Deliver(bool, const std::function<void()>& call) { system_.Deliver(call); }

bool ControlWidget::LeavesKey(Key, const QString&) const { return false; }

void ControlWidget::BoundsChangedByDesktop() {
  const QPoint at = pos();
  const QSize size = this->size();
  translator_.Deliver(
      false, [&](TWinControl& c) { c.SetBounds(at.x(), at.y(), size.width(), size.height()); });
}

}  // namespace pellix
