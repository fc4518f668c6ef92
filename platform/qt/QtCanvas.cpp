// The drawing surface of one paint, over a QPainter on the painted widget.
#include "platform/qt/QtCanvas.h"

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtShapedText.h"

namespace pellix {

QtCanvas::QtCanvas(QPainter& painter, const QPalette& palette)
    : painter_(painter), palette_(palette) {}

void QtCanvas::FrameRect(const Rect& r, TColor color) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Filled strips rather than a pen, so the frame covers whole pixels at
  // every device pixel ratio.
  const QColor c = ToQColor(color, palette_);
  painter_.fillRect(QRect(r.left, r.top, r.Width(), 1), c);
  painter_.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), c);
  painter_.fillRect(QRect(r.left, r.top, 1, r.Height()), c);
  painter_.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), c);
}

void QtCanvas::FillRect(const Rect& r, TColor color) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  painter_.fillRect(ToQRect(r), ToQColor(color, palette_));
}

void QtCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text,
                        const FontSpec& font, TColor textColor, TColor background) {
  DrawClippedText(clip, x, y, text, font, ToQColor(textColor, palette_),
                  ToQColor(background, palette_));
}

void QtCanvas::DrawSelection(const Rect& area, int x, int y, std::string_view text,
                             const FontSpec& font) {
  DrawClippedText(area, x, y, text, font, palette_.color(QPalette::Active, QPalette::HighlightedText),
                  palette_.color(QPalette::Active, QPalette::Highlight));
}

void QtCanvas::DrawCaret(int x, int top, int height, TColor color) {
  if (height <= 0) return;
  painter_.fillRect(QRect(x, top, 1, height), ToQColor(color, palette_));
}

void QtCanvas::DrawClippedText(const Rect& clip, int x, int y, std::string_view text,
                               const FontSpec& font, const QColor& textColor,
                               const QColor& background) {
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  const QRect area = ToQRect(clip);
  painter_.fillRect(area, background);
  if (text.empty()) return;
  painter_.save();
  painter_.setClipRect(area, Qt::IntersectClip);
  painter_.setFont(ToQFont(font));
  painter_.setPen(textColor);
  // Qt places text by its baseline; the core gives the top of the cell.
  // The glyphs are laid out from their line's top, so they move down by
  // the font's ascent less the line's.
  ShapedText& shaped = ShapedText::Of(font, text);
  const QList<QGlyphRun>& runs = shaped.Runs(*painter_.device());
  const QPointF origin(x, y + painter_.fontMetrics().ascent() - shaped.Ascent());
  for (const QGlyphRun& run : runs) painter_.drawGlyphRun(origin, run);
  painter_.restore();
}

}  // namespace pellix
