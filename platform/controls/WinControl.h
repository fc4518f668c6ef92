// Controls with a window: children, tab order, focus, keyboard input and the window's life.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/seam/Host.h"
#include "platform/seam/Keys.h"
#include "platform/seam/WindowParams.h"

namespace pellix {

class TCustomForm;

using TKeyEvent = std::function<void(TComponent& sender, Key& key, Modifiers shift)>;
using TKeyPressEvent = std::function<void(TComponent& sender, char32_t& key)>;

// A control that can hold other controls, take the focus and have a window.
// It works the same with a window and without one: the window (made through
// the services' window system, when there is one) only shows the control
// and brings its input.
//
// Children are not owned by their parent. A parent that goes first leaves
// its children without a parent (and so without windows).
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  void SetParent(TWinControl* parent) override;
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  // Whether `control` is this control or lies inside it.
  bool ContainsControl(const TControl* control) const;

  // --- Tab order ------------------------------------------------------------

  // The place among the parent's children with windows, from 0. A control
  // joins its parent last; writing moves it there and renumbers the others
  // (a value out of range moves it last). While Loading, or without a
  // parent, the value is kept and applied later: when the parent has
  // loaded all its children (so the stored orders of a form come out right
  // whatever order they were read in), or when the control gets a parent.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  // The controls inside this one that take part in tab order, in that order,
  // each followed by those inside it.
  std::vector<TWinControl*> TabOrderList() const;
  // The control after (or before) `current` in TabOrderList that can take
  // the focus and, with `checkTabStop`, is a tab stop; wraps around, and may
  // come back to `current` itself. Null when there is none.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
  // Focuses FindNextControl's answer, if any.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop = true);

  // --- Focus ----------------------------------------------------------------

  // On a form, visible and enabled up to the form.
  bool CanFocus() const;
  bool Focused() const { return focused_; }
  // Moves the focus here through the form, running the exit of the control
  // that had it and then this control's entry. Throws EInvalidOperation
  // when the control cannot take the focus.
  void SetFocus();

  // --- Window ---------------------------------------------------------------

  bool HandleAllocated() const { return host_ != nullptr; }
  // The peer of the window; null while there is none.
  Host* WindowHost() const { return host_.get(); }
  // Creates the window (the parent's first) when the services have a window
  // system; then the windows of the children.
  void HandleNeeded();
  // Destroys the children's windows, then this one; FinalDestroy runs last.
  void DestroyHandle();
  // A fresh window from fresh parameters, if there was one.
  void RecreateWnd();
  // The style the window was created with, or would be created with now.
  WindowStyle CurrentStyle() const;

  // --- Input, from the port or from a test ------------------------------------

  // The control has received the focus: through its form, the control that
  // had it runs its exit first. Nothing happens if it has the focus already.
  virtual void FocusIn();
  // The control has lost the focus: runs its exit. Nothing happens if it had
  // none, as when the form moved the focus on already.
  void FocusOut();
  // A key press with the text it types (UTF-8, often empty); text that comes
  // without a key of its own (from an input method, say) has Key::None.
  // OnKeyDown sees every key and may swallow the whole stroke by setting the
  // key to Key::None. Tab, and
  // Enter and Escape unless the control wants them, go to the form first.
  // Then an editing command may take the key; otherwise each character of
  // `text` but Tab goes through KeyPress and, unless set to 0 there, on to
  // the control's own handling (WMChar).
  void KeyDown(Key key, Modifiers shift, std::string_view text);
  void KeyUp(Key key, Modifiers shift);
  // The window's timer fired.
  virtual void TimerTick();
  // The desktop asks for the window to close (its close button, say). Only
  // a form answers, with its close path; other windows stay.
  virtual void CloseRequested() {}
  // The window needs painting: Paint, then the children without windows.
  void PaintWindow(Canvas& canvas);

  void Invalidate() override;
  void Repaint() override;
  void Paint(Canvas& canvas) override;
  void Loaded() override;
  void BeforeDestruction() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  // The parameters of the window about to be created.
  virtual void CreateParams(WindowParams& params) const;
  // CreateParams, CreateWindowHandle, then the children's windows.
  virtual void CreateWnd();
  // Makes the peer from `params` through the window system.
  virtual void CreateWindowHandle(const WindowParams& params);
  // The window is gone; it may be created again later.
  virtual void FinalDestroy();

  // The focus arrives or leaves. The base's handling around the
  // notifications; overrides call the base.
  virtual void EnterFocus();
  virtual void ExitFocus();
  // The notifications: fire OnEnter and OnExit.
  virtual void DoEnter();
  virtual void DoExit();

  // A key as an editing command; true when it was one.
  virtual bool KeyCommand(Key key, Modifiers shift);
  // Each typed character, before the control handles it; setting it to 0
  // swallows it. Fires OnKeyPress.
  virtual void KeyPress(char32_t& key);
  // The control's own handling of a character KeyPress let through.
  virtual void WMChar(char32_t key);
  // While KeyPress runs: whether its character was typed on the numeric
  // keypad.
  bool TypedOnKeypad() const { return typedOnKeypad_; }
  // Whether Enter and Escape are typed into this control rather than
  // offered to the form.
  virtual bool WantsEnterAndEscape() const;

  void TakeNativeFocus();
  // Through the window, or the services when there is none.
  void Beep() const;
  void StateChanged() override;

 private:
  friend class TControl;
  friend class TCustomForm;

  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveInTabList(TWinControl* control, int order);
  void FixupTabList();
  void Enter();
  void Exit();
  void NotifyChildren(Inherited which) override;

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  std::optional<int> pendingTabOrder_;
  bool tabStop_ = false;
  bool focused_ = false;
  bool typedOnKeypad_ = false;
  std::unique_ptr<Host> host_;
  WindowStyle createdStyle_ = 0;
};

// The form `control` lies on (the control itself if it is one); null when
// its topmost parent is no form.
TCustomForm* GetParentForm(const TControl& control);

}  // namespace pellix
