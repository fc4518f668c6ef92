// Forms: the top-level window that owns its components and moves the focus among them.
#include "platform/controls/Form.h"

#include <pellix/Errors.h>

namespace pellix {
namespace {

bool Inside(const TControl* control, const TControl* container) {
  for (; control; control = control->Parent()) {
    if (control == container) return true;
  }
  return false;
}

// Offers `key` to every visible and enabled control inside `parent`, depth
// first, so a hidden or disabled button never answers it.
bool OfferDialogKey(const TWinControl& parent, Key key, Modifiers shift) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->DialogKey(key, shift)) return true;
    if (auto* win = dynamic_cast<TWinControl*>(control); win && OfferDialogKey(*win, key, shift)) {
      return true;
    }
  }
  return false;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetParentFont(false);
  SetParentColor(false);
  SetVisible(false);
}

TCustomForm::~TCustomForm() {
  // The components go while the form is still whole, so that each finds
  // the form when it gives up the focus.
  DestroyComponents();
}

void TCustomForm::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  StateChanged();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  StateChanged();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  StateChanged();
}

void TCustomForm::SetPosition(TPosition position) { position_ = position; }

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_ && (!focusedControl_ || focusedControl_ == control)) return;
  if (control && !Loading() && !control->CanFocus()) {
    throw EInvalidOperation(std::string(kCannotFocus));
  }
  if (focusedControl_) {
    SetFocusedControl(control);
  } else {
    activeControl_ = control;
  }
}

void TCustomForm::PerformNextControl(bool forward) {
  SelectNext(focusedControl_ ? focusedControl_ : activeControl_, forward);
}

void TCustomForm::Show() {
  HandleNeeded();
  SetVisible(true);
}

void TCustomForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(*this, action);
  if (action == caNone) return;
  if (OnCloseMainForm) {
    OnCloseMainForm();
  } else {
    Hide();
  }
}

void TCustomForm::FocusIn() {
  if (focusedControl_) {
    focusedControl_->TakeNativeFocus();
    return;
  }
  TWinControl* target = activeControl_ && activeControl_->CanFocus()
                            ? activeControl_
                            : FindNextControl(nullptr, true, true);
  SetFocusedControl(target);
}

bool TCustomForm::DialogKey(Key key, Modifiers shift) {
  if (key == Key::Tab) {
    if (shift & kCtrl) return false;
    PerformNextControl(!(shift & kShift));
    return true;
  }
  return OfferDialogKey(*this, key, shift);
}

void TCustomForm::CreateParams(WindowParams& params) const {
  TWinControl::CreateParams(params);
  params.className = "TForm";
  params.caption = caption_;
  params.topLevel = this;
}

WindowFrame TCustomForm::Frame() const {
  WindowFrame frame;
  frame.caption = caption_;
  frame.frameless = borderStyle_ == bsNone;
  // Minimise and maximise boxes come only with a system menu, and a dialog
  // frame or a fixed border never has a maximise box.
  frame.systemMenu = !frame.frameless && (borderIcons_ & biSystemMenu);
  frame.minimizeBox = frame.systemMenu && borderStyle_ != bsDialog && (borderIcons_ & biMinimize);
  frame.maximizeBox = frame.systemMenu && borderStyle_ == bsSizeable && (borderIcons_ & biMaximize);
  frame.sizeable = borderStyle_ == bsSizeable;
  switch (position_) {
    case poDesigned:
    case poDefaultSizeOnly:
      frame.placement = WindowFrame::Placement::Designed;
      break;
    case poScreenCenter:
      frame.placement = WindowFrame::Placement::ScreenCentre;
      break;
    default:
      frame.placement = WindowFrame::Placement::Desktop;
      break;
  }
  return frame;
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == focusedControl_) {
    if (control) control->TakeNativeFocus();
    return;
  }
  if (!ExitFocusedControl()) return;
  activeControl_ = control;
  if (!control) return;
  focusedControl_ = control;
  control->Enter();
  // An entry handler may have sent the focus on already.
  if (focusedControl_ == control) control->TakeNativeFocus();
}

bool TCustomForm::ExitFocusedControl() {
  TWinControl* old = focusedControl_;
  if (!old) return true;
  focusedControl_ = nullptr;
  try {
    old->Exit();
  } catch (...) {
    // A failed exit keeps the focus where it was.
    if (!focusedControl_) {
      focusedControl_ = old;
      old->focused_ = true;
    }
    throw;
  }
  return focusedControl_ == nullptr;
}

void TCustomForm::DefocusControl(TWinControl* control) {
  if (Inside(focusedControl_, control)) {
    SetFocusedControl(nullptr);
  } else if (Inside(activeControl_, control)) {
    activeControl_ = nullptr;
  }
}

void TCustomForm::ControlRemoved(const TControl* control) {
  if (Inside(focusedControl_, control)) {
    focusedControl_->focused_ = false;
    focusedControl_ = nullptr;
  }
  if (Inside(activeControl_, control)) activeControl_ = nullptr;
}

}  // namespace pellix
