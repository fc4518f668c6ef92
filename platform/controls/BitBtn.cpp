// TBitBtn: a push button with a glyph; its kind gives caption, default state and modal result.
#include "platform/controls/BitBtn.h"

#include "platform/seam/Services.h"

namespace pellix {
namespace {

// Every kind but bkOK gives "Help", so callers rule out bkCustom first.
const char* KindCaption(TBitBtnKind kind) { return kind == bkOK ? "OK" : "Help"; }

constexpr int kGlyphSpacing = 4;

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TBitBtn::SetCaption(const std::string& caption) {
  // Set before the comparison, so that writing even the caption already held counts as written. A
  // stored empty caption equals the initial one, yet it still keeps Loaded from putting "Help" in
  // its place.
  captionWritten_ = true;
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

// Going back to bkCustom changes only the kind: the default state, modal result, glyph and caption
// of the former kind stay.
void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind != bkCustom) {
    default_ = kind == bkOK;
    modalResult_ = kind == bkOK ? mrOk : mrNone;
    glyph_ = kind == bkOK ? &CheckMarkGlyph() : &QuestionMarkGlyph();
    if (!Loading()) caption_ = KindCaption(kind);
  }
  Invalidate();
}

void TBitBtn::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  Invalidate();
}

void TBitBtn::Click() {
  // The form has its result before OnClick runs, so a handler can still replace it. A result of
  // mrNone is copied like any other.
  if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TBitBtn::Loaded() {
  TWinControl::Loaded();
  if (kind_ != bkCustom && !captionWritten_) caption_ = KindCaption(kind_);
}

void TBitBtn::MouseDown(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    pressed_ = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TBitBtn::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft && pressed_) {
    pressed_ = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

bool TBitBtn::DialogKey(Key key, Modifiers shift) {
  if (key == Key::Enter && default_ && !(shift & (kCtrl | kAlt))) {
    Click();
    return true;
  }
  return false;
}

bool TBitBtn::KeyCommand(Key key, Modifiers shift) {
  if ((key == Key::Enter || key == Key::Space) && !(shift & (kCtrl | kAlt))) {
    Click();
    return true;
  }
  return false;
}

void TBitBtn::CreateParams(WindowParams& params) const {
  TWinControl::CreateParams(params);
  params.className = "BUTTON";
  params.caption = caption_;
}

void TBitBtn::Paint(Canvas& canvas) {
  const Rect r = ClientRect();
  canvas.FillRect(r, clBtnFace);
  canvas.FrameRect(r, clWindowFrame);
  Rect face = r.Shrunk(1);
  if (default_) {
    canvas.FrameRect(face, clWindowFrame);
    face = face.Shrunk(1);
  }
  if (pressed_) {
    canvas.FillRect({face.left, face.top, face.right, face.top + 1}, clBtnShadow);
    canvas.FillRect({face.left, face.top, face.left + 1, face.bottom}, clBtnShadow);
  } else {
    // The highlight stops one pixel short at the top right and bottom left, and the shadow strips
    // take both corners.
    canvas.FillRect({face.left, face.top, face.right - 1, face.top + 1}, clBtnHighlight);
    canvas.FillRect({face.left, face.top, face.left + 1, face.bottom - 1}, clBtnHighlight);
    canvas.FillRect({face.left, face.bottom - 1, face.right, face.bottom}, clBtnShadow);
    canvas.FillRect({face.right - 1, face.top, face.right, face.bottom}, clBtnShadow);
  }

  const Services* services = FindServices();
  // Without services nothing can be measured, so the button ends here with its face and edges but
  // neither glyph nor caption.
  if (!services) return;
  const TextMetrics& metrics = services->Metrics();
  const FontSpec& font = Font().Spec();
  const int textWidth = metrics.TextWidth(font, caption_);
  const int textHeight = metrics.TextHeight(font);
  // Glyph, gap and caption are centred as one block. With the 11 pixel check mark, a caption 16
  // wide and a button 75 wide, the glyph part is 15, the glyph starts at (75 - 15 - 16) / 2 = 22
  // and the text at 37; pressed, both move one pixel right and down.
  const int glyphWidth = glyph_ ? glyph_->width + (caption_.empty() ? 0 : kGlyphSpacing) : 0;
  const int shift = pressed_ ? 1 : 0;
  int x = (r.Width() - glyphWidth - textWidth) / 2 + shift;
  if (glyph_) {
    DrawGlyph(canvas, *glyph_, x, (r.Height() - glyph_->height) / 2 + shift, Enabled());
    x += glyphWidth;
  }
  if (caption_.empty()) return;
  const int y = (r.Height() - textHeight) / 2 + shift;
  const Rect clip{x, y, x + textWidth, y + textHeight};
  canvas.TextRect(clip, x, y, caption_, font, Enabled() ? Font().Color() : clBtnShadow, clBtnFace);
}

}  // namespace pellix
