// TLabel: a caption painted by its parent, sized to its text, with an underlined accelerator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/Alignment.h"
#include "platform/controls/Control.h"

namespace pellix {

// A caption as shown: the first "&x" marks x as the accelerator, drawn
// underlined; every "&" before a character is dropped, so "&&" shows one
// "&", and a last "&" is shown as it stands.
struct AcceleratedText {
  std::string shown;
  // The accelerator's bytes in `shown`; empty (length 0) when there is none.
  std::size_t accelOffset = 0;
  std::size_t accelLength = 0;
};
AcceleratedText ParseAccelerator(std::string_view caption);

// The caption, as shown, of the label that names `control` on its parent:
// the nearest one ending left of it on its row, else the nearest one just
// above it; empty when none does.
std::string LabelCaptionFor(const TControl& control);

// Has no window: its parent paints it, opaque in its colour, which follows
// the parent's unless written. With AutoSize the label fits its caption after every change
// of text or font (once loaded), keeping its right edge when right-aligned
// and its centre when centred.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // Whether "&" marks an accelerator; when false it is shown as it stands.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  // The accelerator (UTF-8) of the caption; empty when there is none.
  std::string Accelerator() const;

  void Paint(Canvas& canvas) override;
  void Loaded() override;

 protected:
  void FontChanged() override;

 private:
  AcceleratedText Shown() const;
  void AdjustBounds();

  std::string caption_;
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool showAccelChar_ = true;
};

}  // namespace pellix
