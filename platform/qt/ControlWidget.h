// The widget that shows one control's window and hands the window's input to the control.
#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <functional>

#include "platform/controls/WinControl.h"
#include "platform/qt/EditAccessible.h"
#include "platform/seam/EditableText.h"

namespace pellix {

class QtWindowSystem;

// Turns Qt's events into the control's entry points: keys with their text
// (input-method commits included), mouse, focus, paint, timer, and for a
// top-level window activation, moves, resizes and the close button. Every
// call goes through the window system, so no error reaches Qt.
//
// Qt never moves the focus by itself: the widget takes no focus on a click
// or Tab (the control decides, and the core's focus moves Qt's), and Tab and
// Shift+Tab reach the control as keys.
class ControlWidget final : public QWidget {
 public:
  // With `text`, the window's text: input methods may send the widget
  // their text, and assistive technology reads it.
  ControlWidget(TWinControl& control, QtWindowSystem& system, EditableText* text, QWidget* parent);

  // After this no event reaches the control.
  void Detach() {
    control_ = nullptr;
    text_ = nullptr;
  }
  // Null for a window that takes no text, and once detached.
  EditableText* Text() const { return text_; }

  // Runs the control's TimerTick every `intervalMs` milliseconds.
  void StartTimer(int intervalMs);
  void StopTimer();

 protected:
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  // Runs `call` on the control, unless detached, as the handling of one
  // event; then tells assistive technology what it changed of the text.
  void Deliver(const std::function<void(TWinControl&)>& call);
  // The window manager moved or resized a top-level window: the control
  // takes the new bounds.
  void BoundsChangedByDesktop();

  TWinControl* control_;
  EditableText* text_;
  QtWindowSystem& system_;
  QBasicTimer timer_;
  EditAccessibleEvents accessibleEvents_;
};

}  // namespace pellix
