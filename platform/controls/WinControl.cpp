// Controls with a window: children, tab order, focus, keyboard input and the window's life.
#include "platform/controls/WinControl.h"

#include <algorithm>

#include "platform/controls/Form.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Services.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

template <typename T>
void EraseLast(std::vector<T*>& list, const TControl* item) {
  const auto it = std::ranges::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

// Keeps a tree of controls and, beside it, a tab list of just those children that have windows.
// Focus requests go through the form at the top of the parent chain, which runs the exit and entry
// handlers; a control without a form handles its own. Keys pass through the key handler, the
// form's dialog keys and the control's commands before their text is delivered character by
// character. The native window exists only while host_ is set: parents get theirs before their
// children, and children lose theirs first.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Overrides are gone by now, so only this layer's clean-up runs; an owner
  // destroying the control has run all of it through BeforeDestruction.
  DestroyHandle();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  if (Parent()) Parent()->RemoveControl(this);
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  // ContainsControl counts the control itself, so this refuses both itself and its descendants as
  // parent; either would make the parent chain a loop.
  if (parent && ContainsControl(parent)) throw EInvalidOperation(std::string(kParentSetToSelf));
  // The window was created for the old parent, so it goes before the link changes and is made anew
  // only if the new parent has a window.
  DestroyHandle();
  TControl::SetParent(parent);
  if (parent && parent->HandleAllocated()) HandleNeeded();
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (; control; control = control->Parent()) {
    if (control == this) return true;
  }
  return false;
}

// --- Tab order ---------------------------------------------------------------

int TWinControl::TabOrder() const {
  if (pendingTabOrder_) return *pendingTabOrder_;
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::ranges::find(list, this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  // Siblings may not be there yet, so the order is only remembered. InsertControl, FixupTabList or
  // Loaded applies it later.
  if (Loading() || !Parent()) {
    pendingTabOrder_ = order;
    return;
  }
  Parent()->MoveInTabList(this, order);
}

void TWinControl::SetTabStop(bool tabStop) { tabStop_ = tabStop; }

// Depth first, each control ahead of its own children: A holding A1 and A2, followed by B, gives
// A, A1, A2, B.
std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    std::ranges::copy(child->TabOrderList(), std::back_inserter(list));
  }
  return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward,
                                          bool checkTabStop) const {
  const std::vector<TWinControl*> list = TabOrderList();
  if (list.empty()) return nullptr;
  const std::size_t count = list.size();
  auto found = std::ranges::find(list, current);
  // Without a current control the search starts just before the first (or
  // just after the last).
  const std::size_t start = found != list.end() ? static_cast<std::size_t>(found - list.begin())
                            : forward           ? count - 1
                                                : 0;
  std::size_t i = start;
  // The start is tried last, so a current control that is the only candidate is returned itself.
  // With four controls and no current one, forward starts at 3 and tries 0 first; backward starts
  // at 0 and tries 3 first.
  do {
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[i];
    if ((!checkTabStop || candidate->TabStop()) && candidate->CanFocus()) return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop)) next->SetFocus();
}

void TWinControl::MoveInTabList(TWinControl* control, int order) {
  // The control comes out first, so the order counts places among the others. Moving A to 2 in A,
  // B, C leaves B, C and then gives B, C, A. A negative or too large order means the end.
  std::erase(tabList_, control);
  const auto count = static_cast<int>(tabList_.size());
  const int at = order < 0 || order > count ? count : order;
  tabList_.insert(tabList_.begin() + at, control);
}

void TWinControl::FixupTabList() {
  // Each child with a stored order takes that place if it is free; the rest
  // fill the gaps in the order they joined.
  std::vector<TWinControl*> placed(tabList_.size(), nullptr);
  std::vector<TWinControl*> rest;
  for (TWinControl* child : tabList_) {
    // No stored order reads as -1 and so joins the rest, as do duplicates and orders out of range.
    // If A wants 2, B nothing and C 0, the result is C, B, A.
    const int order = child->pendingTabOrder_.value_or(-1);
    if (order >= 0 && order < static_cast<int>(placed.size()) &&
        !placed[static_cast<std::size_t>(order)]) {
      placed[static_cast<std::size_t>(order)] = child;
    } else {
      rest.push_back(child);
    }
    child->pendingTabOrder_.reset();
  }
  auto next = rest.begin();
  for (TWinControl*& slot : placed) {
    // Every child is either placed or in rest, so there are exactly as many left over as empty
    // slots.
    if (!slot) slot = *next++;
  }
  tabList_ = std::move(placed);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  // While the parent is still loading the order stays pending, for the parent's own FixupTabList
  // to use.
  if (pendingTabOrder_ && Parent() && !Parent()->Loading()) {
    const int order = *pendingTabOrder_;
    pendingTabOrder_.reset();
    Parent()->MoveInTabList(this, order);
  }
}

// --- Focus -------------------------------------------------------------------

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(*this);
  if (!form) return false;
  // The walk stops short of the form, so a hidden or disabled form does not count against its
  // controls, and the form itself passes.
  for (const TControl* c = this; c != form; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(std::string(kCannotFocus));
  TCustomForm* form = GetParentForm(*this);
  if (form == this) {
    // A form does not hold the focus as a control of its own; its FocusIn picks the control that
    // gets it.
    FocusIn();
  } else {
    form->SetFocusedControl(this);
  }
}

void TWinControl::FocusIn() {
  if (TCustomForm* form = GetParentForm(*this)) {
    // Also right when the form has already focused this control: it then only takes the native
    // focus again, without a second entry.
    form->SetFocusedControl(this);
  } else if (!focused_) {
    Enter();
    TakeNativeFocus();
  }
}

void TWinControl::FocusOut() {
  if (!focused_) return;
  TCustomForm* form = GetParentForm(*this);
  if (form && form->focusedControl_ == this) {
    // Goes through the form so that its focusedControl_ is cleared before the exit handler runs,
    // and put back if the handler throws.
    form->ExitFocusedControl();
  } else {
    Exit();
  }
}

void TWinControl::Enter() {
  // Set before the handlers run, because an entry handler may move the focus on, and the exit that
  // follows must have the last word on the flag.
  focused_ = true;
  EnterFocus();
}

void TWinControl::Exit() {
  focused_ = false;
  ExitFocus();
}

void TWinControl::EnterFocus() { DoEnter(); }

void TWinControl::ExitFocus() { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(*this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(*this);
}

void TWinControl::TakeNativeFocus() {
  if (host_) host_->TakeFocus();
}

// --- Keyboard ----------------------------------------------------------------

void TWinControl::KeyDown(Key key, Modifiers shift, std::string_view text) {
  // Handlers and commands see the modifiers without the keypad bit; it is kept aside for
  // typedOnKeypad_ and for text passed on to another control.
  const auto keypad = static_cast<Modifiers>(shift & kKeypad);
  shift &= static_cast<Modifiers>(~kKeypad);
  if (OnKeyDown && key != Key::None) {
    OnKeyDown(*this, key, shift);
    // A handler swallows the key, along with its text, by setting it to Key::None.
    if (key == Key::None) return;
  }
  const bool enterOrEscape = key == Key::Enter || key == Key::Escape;
  if (key == Key::Tab || (enterOrEscape && !WantsEnterAndEscape())) {
    TCustomForm* form = GetParentForm(*this);
    if (form && form->DialogKey(key, shift)) return;
    // Tab ends here even when no form took it, whereas an unanswered Enter or Escape carries on as
    // an ordinary key.
    if (key == Key::Tab) return;
  }
  if (KeyCommand(key, shift)) return;
  const std::u32string chars = ToUtf32(text);
  const bool hadFocus = Focused();
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Each character goes to the control that has the focus when it
    // arrives: after an Enter that moved the focus on, the rest of a
    // committed text belongs to the next control, not to this one.
    if (hadFocus && !Focused()) {
      TCustomForm* form = GetParentForm(*this);
      // Key::None makes the next control skip its key handler and dialog keys for this remainder.
      // If the third of five characters moves the focus, the last two go there; with no focused
      // control they are dropped.
      if (TWinControl* next = form ? form->FocusedControl() : nullptr)
        next->KeyDown(Key::None, static_cast<Modifiers>(shift | keypad),
                      ToUtf8(std::u32string_view(chars).substr(i)));
      return;
    }
    char32_t c = chars[i];
    if (c == kCharTab) continue;
    typedOnKeypad_ = keypad != 0;
    KeyPress(c);
    typedOnKeypad_ = false;
    // KeyPress gets the character by reference, so a handler can replace it, or set it to 0 to
    // discard it.
    if (c != 0) WMChar(c);
  }
}

void TWinControl::KeyUp(Key key, Modifiers shift) {
  if (OnKeyUp) OnKeyUp(*this, key, static_cast<Modifiers>(shift & ~kKeypad));
}

bool TWinControl::KeyCommand(Key, Modifiers) { return false; }

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(*this, key);
}

void TWinControl::WMChar(char32_t) {}

bool TWinControl::WantsEnterAndEscape() const { return false; }

void TWinControl::TimerTick() {}

// --- Window ------------------------------------------------------------------

void TWinControl::HandleNeeded() {
  if (host_) return;
  const Services* services = FindServices();
  if (!services || !services->Windows()) return;
  if (Parent()) {
    // Works up to the topmost parent first, since a child window needs its parent's window to
    // exist.
    Parent()->HandleNeeded();
    if (!Parent()->HandleAllocated()) return;
    // Creating the parent's window has created this one too.
    if (host_) return;
  }
  CreateWnd();
}

void TWinControl::CreateWnd() {
  WindowParams params;
  CreateParams(params);
  CreateWindowHandle(params);
  if (!host_) return;
  // Follows the tab list, so children without a window of their own are passed over.
  for (TWinControl* child : tabList_) child->HandleNeeded();
}

void TWinControl::CreateParams(WindowParams& params) const {
  params.className = "TWinControl";
  params.style = Parent() ? WS_CHILD | WS_CLIPSIBLINGS : 0;
  if (tabStop_) params.style |= WS_TABSTOP;
  if (!Enabled()) params.style |= WS_DISABLED;
  params.x = Left();
  params.y = Top();
  params.width = Width();
  params.height = Height();
  params.parent = Parent();
}

void TWinControl::CreateWindowHandle(const WindowParams& params) {
  const Services* services = FindServices();
  if (!services || !services->Windows()) return;
  host_ = services->Windows()->CreateHost(*this, params);
  // Remembered because properties such as TabStop can change later; CurrentStyle reports what the
  // existing window was created with.
  createdStyle_ = params.style;
}

void TWinControl::DestroyHandle() {
  if (!host_) return;
  // Children let go of their windows before the parent's window is destroyed.
  for (TWinControl* child : tabList_) child->DestroyHandle();
  host_->DestroyPeer();
  host_.reset();
  FinalDestroy();
}

void TWinControl::FinalDestroy() {}

void TWinControl::RecreateWnd() {
  if (!host_) return;
  DestroyHandle();
  HandleNeeded();
  // Only the native focus was lost with the old window; focused_ still stands, so Enter and its
  // handler are not run again.
  if (focused_) TakeNativeFocus();
}

WindowStyle TWinControl::CurrentStyle() const {
  if (host_) return createdStyle_;
  WindowParams params;
  CreateParams(params);
  return params.style;
}

void TWinControl::BeforeDestruction() { DestroyHandle(); }

// --- Painting and state ----------------------------------------------------------

void TWinControl::PaintWindow(Canvas& canvas) {
  Paint(canvas);
  for (TControl* child : controls_) {
    // Windowless children are drawn over this control's own painting, later ones on top; those
    // with a window are left out.
    if (child->Visible() && !dynamic_cast<TWinControl*>(child)) child->Paint(canvas);
  }
}

void TWinControl::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Color()); }

void TWinControl::Invalidate() {
  if (host_) host_->Invalidate();
}

void TWinControl::Repaint() {
  if (!host_) return;
  host_->Invalidate();
  host_->RepaintNow();
}

void TWinControl::StateChanged() {
  if (host_) host_->StateChanged();
  TControl::StateChanged();
  if (CanFocus()) return;
  TCustomForm* form = GetParentForm(*this);
  // Hiding or disabling a container also reaches a focused control deep inside it, as
  // DefocusControl looks up the parent chain.
  if (form && form != this) form->DefocusControl(this);
}

void TWinControl::Beep() const {
  if (host_) {
    host_->Beep();
  } else if (const Services* services = FindServices()) {
    services->Beep();
  }
}

// --- Children --------------------------------------------------------------------

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  auto* win = dynamic_cast<TWinControl*>(control);
  if (!win) return;
  tabList_.push_back(win);
  // A control that is still loading keeps its order pending until its own or its parent's Loaded.
  if (win->pendingTabOrder_ && !win->Loading()) {
    const int order = *win->pendingTabOrder_;
    win->pendingTabOrder_.reset();
    MoveInTabList(win, order);
  }
}

void TWinControl::RemoveControl(TControl* control) {
  if (TCustomForm* form = GetParentForm(*this)) form->ControlRemoved(control);
  // Children mostly go last first (an owner destroys its components in
  // reverse, a parent its children from the back): look from the end.
  EraseLast(controls_, control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) EraseLast(tabList_, win);
  control->parent_ = nullptr;
}

void TWinControl::NotifyChildren(Inherited which) {
  for (TControl* child : controls_) child->Inherit(which);
}

TCustomForm* GetParentForm(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent()) top = top->Parent();
  // Null when the topmost control is not a form. That includes a form whose destruction has
  // reached ~TWinControl, since it no longer counts as a TCustomForm there.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

}  // namespace pellix
