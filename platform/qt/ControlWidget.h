// The widget that shows one control's window and hands the window's input to the control.
#pragma once

#include <QBasicTimer>
#include <QWidget>

#include "platform/controls/WinControl.h"
#include "platform/qt/EventTranslator.h"
#include "platform/seam/EditableText.h"

namespace pellix {

class QtWindowSystem;

// Hands Qt's input to the control through the event translator, and adds
// what a window of the core's own takes: focus, paint, timer, and for a
// top-level window activation, moves, resizes and the close button. Every
// call goes through the window system's error boundary, whose handler
// tells the user.
//
// The form owns the focus chain and every key: Qt never moves the focus
// by itself (the widget takes no focus on a click or Tab; the control
// decides, and the core's focus moves Qt's), and Tab, Shift+Tab, Enter
// and Escape reach the control as keys.
class ControlWidget final : public QWidget, private HostPolicy {
 public:
  // With `text`, the window's text: input methods may send the widget
  // their text, and assistive technology reads it.
  ControlWidget(TWinControl& control, QtWindowSystem& system, EditableText* text, QWidget* parent);

  // After this no event reaches the control.
  void Detach();
  // Null for a window that takes no text, and once detached.
  EditableText* Text() const { return translator_.Text(); }

  // Runs the control's TimerTick every `intervalMs` milliseconds.
  void StartTimer(int intervalMs);
  void StopTimer();

 protected:
  bool event(QEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  void Deliver(bool byUser, const std::function<void()>& call) override;
  bool LeavesKey(Key key, const QString& text) const override;
  bool TakesDesktopKeys() const override { return false; }
  // The window manager moved or resized a top-level window: the control
  // takes the new bounds.
  void BoundsChangedByDesktop();

  QtWindowSystem& system_;
  QBasicTimer timer_;
  EventTranslator translator_;
};

}  // namespace pellix
