// Controls: parent, bounds, font, colour, enabled and visible state, mouse input.
#include "platform/controls/Control.h"

#include "platform/controls/WinControl.h"
#include "platform/seam/Services.h"

namespace pellix {
namespace {

// Only the owner can be asked, since a control has no parent yet while it is being constructed.
// Without an owner or services the font starts at 96 pixels per inch.
int ScreenPixelsPerInch(const TComponent* owner) {
  const Services* services = owner ? owner->FindServices() : nullptr;
  return services ? services->PixelsPerInch() : 96;
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner), font_(ScreenPixelsPerInch(owner)) {
  font_.OnChange = [this] { FontWritten(); };
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

// This method does not write parent_ itself; it relies on RemoveControl and InsertControl for
// that, and InheritAll then reads the new parent. With a null parent, InheritAll changes nothing
// and the control keeps the values it had.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  InheritAll();
  StateChanged();
}

const Services* TControl::FindServices() const {
  if (const Services* services = TComponent::FindServices()) return services;
  return parent_ ? parent_->FindServices() : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // A control without a window leaves a hole where it was.
  if (parent_) parent_->Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  StateChanged();
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == parentFont_) return;
  parentFont_ = parentFont;
  // Does something only when the flag was turned on: Inherit returns at once for a control that
  // does not follow its parent, so turning it off keeps the current font.
  Inherit(Inherited::kFont);
}

void TControl::SetColor(TColor color) {
  // Writing the colour the control already has ends here and leaves parentColor_ as it was. To pin
  // the current colour, call SetParentColor(false).
  if (color == color_) return;
  color_ = color;
  parentColor_ = false;
  Invalidate();
  NotifyChildren(Inherited::kColor);
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor == parentColor_) return;
  parentColor_ = parentColor;
  Inherit(Inherited::kColor);
}

void TControl::SetCtl3D(bool ctl3D) {
  if (ctl3D == ctl3D_) return;
  ctl3D_ = ctl3D;
  parentCtl3D_ = false;
  Invalidate();
  NotifyChildren(Inherited::kCtl3D);
}

void TControl::SetParentCtl3D(bool parentCtl3D) {
  if (parentCtl3D == parentCtl3D_) return;
  parentCtl3D_ = parentCtl3D;
  Inherit(Inherited::kCtl3D);
}

void TControl::SetShowHint(bool showHint) {
  if (showHint == showHint_) return;
  showHint_ = showHint;
  parentShowHint_ = false;
  NotifyChildren(Inherited::kShowHint);
}

void TControl::SetParentShowHint(bool parentShowHint) {
  if (parentShowHint == parentShowHint_) return;
  parentShowHint_ = parentShowHint;
  Inherit(Inherited::kShowHint);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  StateChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  StateChanged();
}

void TControl::Invalidate() {
  if (parent_) parent_->Invalidate();
}

void TControl::Repaint() {
  if (parent_) parent_->Repaint();
}

void TControl::Paint(Canvas&) {}

void TControl::MouseDown(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) clicked_ = true;
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TControl::MouseMove(Modifiers shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft && clicked_) {
    // A left release ends the press wherever it happens, but only one inside the client area
    // clicks. OnClick therefore comes before OnMouseUp.
    clicked_ = false;
    if (ClientRect().Contains(x, y)) Click();
  }
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TControl::DoubleClick(Modifiers, int, int) { DblClick(); }

bool TControl::DialogKey(Key, Modifiers) { return false; }

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void TControl::FontChanged() { Invalidate(); }

void TControl::StateChanged() { Invalidate(); }

// Runs for every change the font reports. adoptingFont_ tells a font taken from the parent from
// one written to this control; only the latter stops it following the parent.
void TControl::FontWritten() {
  if (!adoptingFont_) parentFont_ = false;
  FontChanged();
  NotifyChildren(Inherited::kFont);
}

void TControl::Inherit(Inherited which) {
  if (!parent_) return;
  switch (which) {
    case Inherited::kFont:
      if (!parentFont_) return;
      adoptingFont_ = true;
      font_.Assign(parent_->font_);
      adoptingFont_ = false;
      // Returns instead of breaking: the assignment reports through OnChange to FontWritten, which
      // already passes the font on to the children.
      return;
    case Inherited::kColor:
      // A value equal to the parent's ends the walk, so the children are told only when something
      // changed here.
      if (!parentColor_ || color_ == parent_->color_) return;
      color_ = parent_->color_;
      Invalidate();
      break;
    case Inherited::kCtl3D:
      if (!parentCtl3D_ || ctl3D_ == parent_->ctl3D_) return;
      ctl3D_ = parent_->ctl3D_;
      Invalidate();
      break;
    case Inherited::kShowHint:
      if (!parentShowHint_ || showHint_ == parent_->showHint_) return;
      showHint_ = parent_->showHint_;
      break;
  }
  NotifyChildren(which);
}

void TControl::InheritAll() {
  Inherit(Inherited::kFont);
  Inherit(Inherited::kColor);
  Inherit(Inherited::kCtl3D);
  Inherit(Inherited::kShowHint);
}

// A plain control has no children to tell; this is the hook for a class that holds some.
void TControl::NotifyChildren(Inherited) {}

}  // namespace pellix
