// TBevel: a sunken or raised box, frame or line painted by its parent.
#include "platform/controls/Bevel.h"

namespace pellix {
namespace {

// The box's edges: facing up and left in `upper`, down and right in `lower`.
void DrawBox(Canvas& canvas, const Rect& r, TColor upper, TColor lower) {
  canvas.FillRect({r.left, r.top, r.right - 1, r.top + 1}, upper);
  canvas.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, upper);
  canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, lower);
  canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, lower);
}

}  // namespace

TBevel::TBevel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  if (style == style_) return;
  style_ = style;
  Invalidate();
}

void TBevel::Paint(Canvas& canvas) {
  const TColor upper = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor lower = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  const Rect r = BoundsRect();
  switch (shape_) {
    case bsBox:
      DrawBox(canvas, r, upper, lower);
      break;
    case bsFrame:
      // Two boxes, the inner drawn the other way, make a groove or a ridge.
      DrawBox(canvas, {r.left, r.top, r.right - 1, r.bottom - 1}, upper, upper);
      DrawBox(canvas, {r.left + 1, r.top + 1, r.right, r.bottom}, lower, lower);
      break;
    case bsTopLine:
      canvas.FillRect({r.left, r.top, r.right, r.top + 1}, upper);
      canvas.FillRect({r.left, r.top + 1, r.right, r.top + 2}, lower);
      break;
    case bsBottomLine:
      canvas.FillRect({r.left, r.bottom - 2, r.right, r.bottom - 1}, upper);
      canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, lower);
      break;
    case bsLeftLine:
      canvas.FillRect({r.left, r.top, r.left + 1, r.bottom}, upper);
      canvas.FillRect({r.left + 1, r.top, r.left + 2, r.bottom}, lower);
      break;
    case bsRightLine:
      canvas.FillRect({r.right - 2, r.top, r.right - 1, r.bottom}, upper);
      canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, lower);
      break;
  }
}

}  // namespace pellix
