// The drawing surface of one paint, over a QPainter on the painted widget.
#pragma once

#include <QPainter>
#include <QPalette>
#include <string_view>

#include "platform/seam/Canvas.h"

namespace pellix {

// System colours resolve against `palette`, normally the painted widget's.
// Lives no longer than the paint it was made for.
class QtCanvas final : public Canvas {
 public:
  QtCanvas(QPainter& painter, const QPalette& palette);

  void FrameRect(const Rect& r, TColor color) override;
  void FillRect(const Rect& r, TColor color) override;
  void TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                TColor textColor, TColor background) override;
  void DrawSelection(const Rect& area, int x, int y, std::string_view text,
                     const FontSpec& font) override;
  void DrawCaret(int x, int top, int height, TColor color) override;

 private:
  // `text` as one line with its top-left corner at (x, y), cut off outside
  // `clip`, after filling `clip` with `background`.
  void DrawClippedText(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                       const QColor& textColor, const QColor& background);

  QPainter& painter_;
  const QPalette& palette_;
};

}  // namespace pellix
