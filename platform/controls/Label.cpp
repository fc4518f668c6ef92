// TLabel: a caption painted by its parent, sized to its text, with an underlined accelerator.
#include "platform/controls/Label.h"

#include <algorithm>

#include "platform/controls/WinControl.h"
#include "platform/seam/Services.h"

namespace pellix {
namespace {

// Turns a caption with "&" marks into the text a label shows, and measures, sizes and paints
// labels with it. Painting, sizing and the accelerator query all go through Shown, so they agree
// on whether marks are dropped. Setters that change the text call AdjustBounds, which does nothing
// while Loading; Loaded then makes up for it. LabelCaptionFor works the other way round, from a
// control to the label that names it by position.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

AcceleratedText ParseAccelerator(std::string_view caption) {
  AcceleratedText result;
  bool marked = false;
  for (std::size_t i = 0; i < caption.size();) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // A character can take several bytes in UTF-8, so the mark covers the whole sequence; the
      // clamp keeps a truncated one inside the caption. For "&File" the offset is 0, the length 1
      // and the shown text "File".
      const std::size_t length =
          std::min(SequenceLength(static_cast<unsigned char>(caption[i])), caption.size() - i);
      if (!marked && caption[i] != '&') {
        marked = true;
        result.accelOffset = result.shown.size();
        result.accelLength = length;
      }
      result.shown += caption.substr(i, length);
      i += length;
      continue;
    }
    result.shown += caption[i++];
  }
  return result;
}

std::string LabelCaptionFor(const TControl& control) {
  const TWinControl* parent = control.Parent();
  if (!parent) return {};
  const Rect c = control.BoundsRect();
  const TLabel* beside = nullptr;
  const TLabel* above = nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i));
    if (!label || !label->Visible() || label->Caption().empty()) continue;
    const Rect l = label->BoundsRect();
    const int middle = (l.top + l.bottom) / 2;
    // A label counts as on the row when its vertical middle falls within the control. With the
    // control from 10 to 31 and a label from 12 to 29, the middle is 20, so it qualifies. On a tie
    // the earlier child stays.
    if (l.right <= c.left && middle >= c.top && middle < c.bottom) {
      // Above means a gap no taller than the control itself and some horizontal overlap.
      if (!beside || l.right > beside->BoundsRect().right) beside = label;
    } else if (l.bottom <= c.top && c.top - l.bottom <= c.Height() && l.left < c.right &&
               l.right > c.left) {
      if (!above || l.bottom > above->BoundsRect().bottom) above = label;
    }
  }
  const TLabel* naming = beside ? beside : above;
  return naming ? ParseAccelerator(naming->Caption()).shown : std::string();
}

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 65, 17); }

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  AdjustBounds();
  Invalidate();
}

std::string TLabel::Accelerator() const {
  const AcceleratedText shown = Shown();
  return shown.shown.substr(shown.accelOffset, shown.accelLength);
}

AcceleratedText TLabel::Shown() const {
  if (showAccelChar_) return ParseAccelerator(caption_);
  return AcceleratedText{caption_};
}

void TLabel::Paint(Canvas& canvas) {
  const Services* services = FindServices();
  if (!services) return;
  const TextMetrics& metrics = services->Metrics();
  const AcceleratedText text = Shown();
  const FontSpec& font = Font().Spec();
  const Rect bounds = BoundsRect();
  // Negative when the text is wider than the label. With a width of 65 and a text of 45, free is
  // 20, so the text starts 20 in when right-justified and 10 in when centred.
  const int free = Width() - metrics.TextWidth(font, text.shown);
  const int x = bounds.left + (alignment_ == taRightJustify ? free
                               : alignment_ == taCenter     ? free / 2
                                                            : 0);
  canvas.TextRect(bounds, x, bounds.top, text.shown, font, Font().Color(), Color());
  if (text.accelLength == 0) return;
  const int left =
      x + metrics.TextWidth(font, std::string_view(text.shown).substr(0, text.accelOffset));
  const int width = metrics.TextWidth(
      font, std::string_view(text.shown).substr(text.accelOffset, text.accelLength));
  const int y = bounds.top + metrics.Ascent(font) + 1;
  // The underline is cut to the label's sides, since the text may start or end outside them.
  const Rect line{std::max(left, bounds.left), y, std::min(left + width, bounds.right), y + 1};
  if (line.Width() > 0 && y < bounds.bottom) canvas.FillRect(line, Font().Color());
}

void TLabel::Loaded() {
  TControl::Loaded();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || Loading()) return;
  const Services* services = FindServices();
  if (!services) return;
  const TextMetrics& metrics = services->Metrics();
  const int width = metrics.TextWidth(Font().Spec(), Shown().shown);
  const int height = metrics.TextHeight(Font().Spec());
  int left = Left();
  // Reads the old width, so it must come before SetBounds. Shrinking from 65 to 45 at left 100
  // gives 120 here, which keeps the right edge at 165; centred, left becomes 110.
  if (alignment_ == taRightJustify) left += Width() - width;
  if (alignment_ == taCenter) left += (Width() - width) / 2;
  SetBounds(left, Top(), width, height);
}

}  // namespace pellix
