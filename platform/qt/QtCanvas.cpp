// The drawing surface of one paint, over a QPainter on the painted widget.
#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtShapedText.h"

namespace pellix {

QtCanvas::QtCanvas(QPainter& painter, const QPalette& palette)
    : QtCanvas(painter, palette, QPalette::Active, false) {}

QtCanvas::QtCanvas(QPainter& painter, const QPalette& palette, QPalette::ColorGroup group,
                   bool overPanel)
    : painter_(painter), palette_(palette), group_(group), overPanel_(overPanel) {}

QtCanvas QtCanvas::OverStylePanel(QPainter& painter, const QPalette& palette) {
  return QtCanvas(painter, palette, palette.currentColorGroup(), true);
}

QColor QtCanvas::ColorOf(TColor color) const { return ToQColor(color, palette_, group_); }

void QtCanvas::FrameRect(const Rect& r, TColor color) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Filled strips rather than a pen, so the frame covers whole pixels at
  // every device pixel ratio.
  const QColor c = ColorOf(color);
  painter_.fillRect(QRect(r.left, r.top, r.Width(), 1), c);
  painter_.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), c);
  painter_.fillRect(QRect(r.left, r.top, 1, r.Height()), c);
  painter_.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), c);
}

void QtCanvas::FillRect(const Rect& r, TColor color) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  painter_.fillRect(ToQRect(r), ColorOf(color));
}

void QtCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                        TColor textColor, TColor background, TextDirection direction) {
  const bool panelShows = overPanel_ && background == clWindow;
  DrawClippedText(clip, x, y, text, font, direction, ColorOf(textColor),
                  panelShows ? std::nullopt : std::optional<QColor>(ColorOf(background)));
}

void QtCanvas::DrawSelection(const Rect& area, int x, int y, std::string_view text,
                             const FontSpec& font, TextDirection direction) {
  DrawClippedText(area, x, y, text, font, direction,
                  palette_.color(group_, QPalette::HighlightedText),
                  palette_.color(group_, QPalette::Highlight));
}

void QtCanvas::DrawCaret(int x, int top, int height, TColor color) {
  if (height <= 0) return;
  painter_.fillRect(QRect(x, top, 1, height), ColorOf(color));
}

void QtCanvas::DrawClippedText(const Rect& clip, int x, int y, std::string_view text,
                               const FontSpec& font, TextDirection direction,
                               const QColor& textColor, const std::optional<QColor>& background) {
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  const QRect area = ToQRect(clip);
  if (background) painter_.fillRect(area, *background);
  if (text.empty()) return;
  painter_.save();
  painter_.setClipRect(area, Qt::IntersectClip);
  painter_.setPen(textColor);
  // The glyphs carry their fonts: the painter's is not set. The metrics of
  // the kept font at the device's resolution share the font engines the
  // font found, where the painter's copy of the font would look them up
  // again on every paint.
  const QFontMetrics metrics(ToQFont(font), painter_.device());
  // Qt places text by its baseline; the core gives the top of the cell.
  // The glyphs are laid out from their line's top, so they move down by
  // the font's ascent less the line's.
  ShapedText& shaped = ShapedText::Of(font, text, direction);
  const QList<QGlyphRun>& runs = shaped.Runs(*painter_.device());
  const QPointF origin(x, y + metrics.ascent() - shaped.Ascent());
  // A scrolled text draws only the glyphs that can reach the clip, at the
  // places shaping gave them, so an overflowing text costs what its visible
  // part does.
  const qreal reach = metrics.maxWidth();
  const qreal left = area.left() - origin.x() - reach;
  const qreal right = area.right() + 1 - origin.x();
  for (const QGlyphRun& run : runs) {
    const QList<QPointF> positions = run.positions();
    if (positions.isEmpty()) continue;
    if (positions.front().x() >= left && positions.back().x() <= right) {
      painter_.drawGlyphRun(origin, run);
      continue;
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    QList<quint32> keptGlyphs;
    QList<QPointF> keptPositions;
    keptGlyphs.reserve(positions.size());
    keptPositions.reserve(positions.size());
    for (qsizetype i = 0; i < positions.size(); ++i) {
      if (positions[i].x() < left || positions[i].x() > right) continue;
      keptGlyphs.push_back(glyphs[i]);
      keptPositions.push_back(positions[i]);
    }
    if (keptGlyphs.isEmpty()) continue;
    QGlyphRun visible = run;
    visible.setGlyphIndexes(keptGlyphs);
    visible.setPositions(keptPositions);
    painter_.drawGlyphRun(origin, visible);
  }
  painter_.restore();
}

}  // namespace pellix
