// Qt's input to one control's widget as calls on the control: keys, input methods, mouse, menu.
#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/controls/WinControl.h"
#include "platform/qt/EditAccessible.h"
#include "platform/seam/EditableText.h"
#include "platform/seam/Keys.h"

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace pellix {

class Canvas;

// What differs between the hosts of a control's widget: a window of the
// core's own, whose form owns the focus chain and the keys, and a widget in
// somebody else's window, which leaves the window's keys to it.
class HostPolicy {
 public:
  // Runs one event's `call` through the host's error boundary; `byUser`
  // when the user's input may edit the text.
  virtual void Deliver(bool byUser, const std::function<void()>& call) = 0;
  // Keys the control leaves to the widgets around it: ignored, so that Qt
  // hands them on. `text` is what the key types.
  virtual bool LeavesKey(Key key, const QString& text) const = 0;
  // The desktop's keys for the editing commands run them, before any
  // shortcut of the window takes them.
  virtual bool TakesDesktopKeys() const = 0;
  // `key` goes to the control next.
  virtual void KeyTaken(Key /*key*/) {}

 protected:
  ~HostPolicy() = default;
};

// The one translator of Qt's input for a control's widget; the widget
// forwards its event handlers here. With a text, it also answers input
// methods and assistive technology, opens the edit's context menu and
// pastes the primary selection on a middle click.
class EventTranslator {
 public:
  EventTranslator(QWidget& widget, TWinControl& control, EditableText* text, HostPolicy& policy);
  ~EventTranslator();
  EventTranslator(const EventTranslator&) = delete;
  EventTranslator& operator=(const EventTranslator&) = delete;

  // The translator of `widget`, null for a widget without one.
  static EventTranslator* Of(const QObject* widget);

  // After this no event reaches the control.
  void Detach();
  // Null for a window that takes no text, and once detached.
  EditableText* Text() const { return text_; }
  // Where the control's client area lies in the widget, when the widget
  // draws a frame of its own around it: the mouse's positions are taken
  // from there, and the caret's rectangle is given in the widget's.
  void SetOrigin(QPoint origin) { origin_ = origin; }

  // True when the key is the control's, before any shortcut of the window.
  bool ShortcutOverride(QKeyEvent* e);
  void KeyPress(QKeyEvent* e);
  void KeyRelease(QKeyEvent* e);
  void InputMethod(QInputMethodEvent* e);
  QVariant InputMethodQuery(Qt::InputMethodQuery query) const;
  void MousePress(QMouseEvent* e);
  void MouseMove(QMouseEvent* e);
  void MouseRelease(QMouseEvent* e);
  void MouseDoubleClick(QMouseEvent* e);
  void ContextMenu(QContextMenuEvent* e);
  // Paints the control on `canvas`; an error is reported once the paint
  // is over, as an error box opened inside it would paint it again.
  void Paint(Canvas& canvas);

  // The menu of the text's commands, enabled as a line edit's are: Undo,
  // Redo, Cut, Copy, Paste, Delete and Select All. The caller owns it.
  QMenu* CreateContextMenu();
  // Runs `command` on the text as the user's.
  void Run(TextCommand command);

  // Runs `call` on the control, unless detached, as the handling of one
  // event; then tells assistive technology what it changed of the text.
  void Deliver(bool byUser, const std::function<void(TWinControl&)>& call);
  // Tells assistive technology what changed of the text since it was last told.
  void AnnounceChanges();

 private:
  // The caret goes under the pointer and the desktop's primary selection
  // is pasted there.
  void PastePrimarySelection(int x, int y);
  struct Point {
    int x;
    int y;
  };
  // The pixel the pointer is over, in the control's client coordinates.
  Point PositionOf(const QMouseEvent& e) const;

  QWidget& widget_;
  TWinControl* control_;
  EditableText* text_;
  HostPolicy& policy_;
  QPoint origin_;
  EditAccessibleEvents accessibleEvents_;
};

}  // namespace pellix
