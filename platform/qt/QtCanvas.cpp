// The drawing surface of one paint, over a QPainter on the painted widget.
#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>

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
  SelectedTextRect(clip, x, y, text, font, textColor, background, direction, {});
}

void QtCanvas::SelectedTextRect(const Rect& clip, int x, int y, std::string_view text,
                                const FontSpec& font, TColor textColor, TColor background,
                                TextDirection direction, std::span<const Rect> selected) {
  const bool panelShows = overPanel_ && background == clWindow;
  DrawClippedText(clip, x, y, text, font, direction, ColorOf(textColor),
                  panelShows ? std::nullopt : std::optional<QColor>(ColorOf(background)), selected);
}

void QtCanvas::DrawCaret(int x, int top, int height, TColor color) {
  if (height <= 0) return;
  painter_.fillRect(QRect(x, top, 1, height), ColorOf(color));
}

void QtCanvas::DrawClippedText(const Rect& clip, int x, int y, std::string_view text,
                               const FontSpec& font, TextDirection direction,
                               const QColor& textColor, const std::optional<QColor>& background,
                               std::span<const Rect> selected) {
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  const QRect area = ToQRect(clip);
  QList<QRect> chosen;
  for (const Rect& part : selected) {
    if (const QRect inside = ToQRect(part) & area; !inside.isEmpty()) chosen.push_back(inside);
  }
  const QColor highlight = palette_.color(group_, QPalette::Highlight);
  if (background) painter_.fillRect(area, *background);
  if (text.empty()) {
    for (const QRect& part : chosen) painter_.fillRect(part, highlight);
    return;
  }
  painter_.save();
  painter_.setClipRect(area, Qt::IntersectClip);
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
  const qreal reach = metrics.maxWidth();
  // A glyph a selected part covers wholly is drawn once, highlighted; one it
  // covers in part is drawn in both colours, each cut where the part ends.
  painter_.setPen(textColor);
  DrawGlyphs(runs, origin, area, reach, chosen);
  for (const QRect& part : chosen) {
    // Each part is cut from the text's clip alone.
    if (chosen.size() > 1) painter_.save();
    painter_.fillRect(part, highlight);
    painter_.setClipRect(part, Qt::IntersectClip);
    painter_.setPen(palette_.color(group_, QPalette::HighlightedText));
    DrawGlyphs(runs, origin, part, reach, {});
    if (chosen.size() > 1) painter_.restore();
  }
  painter_.restore();
}

void QtCanvas::DrawGlyphs(const QList<QGlyphRun>& runs, const QPointF& origin, const QRect& area,
                          qreal reach, const QList<QRect>& covered) {
  // A scrolled text draws only the glyphs that can reach `area`, at the
  // places shaping gave them, so an overflowing text costs what its visible
  // part does. A glyph's ink may lean past its origin either way (an
  // italic's foot to the left), by less than the widest glyph.
  const qreal left = area.left() - origin.x() - reach;
  const qreal right = area.right() + 1 - origin.x() + reach;
  // Where that leaves a doubt, near an edge of `area` or near a covered
  // part, the pixels the glyph's ink touches decide: a selection of one
  // character draws that character, not its neighbours in reach.
  const auto near = [&](qreal x, const QRect& r) {
    return x >= r.left() - reach && x <= r.right() + 1 + reach;
  };
  const auto doubtful = [&](qreal x) {
    return x < area.left() + reach || x > area.right() + 1 - reach ||
           std::ranges::any_of(covered, [&](const QRect& r) { return near(x, r); });
  };
  for (const QGlyphRun& run : runs) {
    const QList<QPointF> positions = run.positions();
    if (positions.isEmpty()) continue;
    // A line through the glyphs is drawn along the glyphs drawn: a decorated
    // run is drawn whole, its line cut by the clip alone.
    const bool decorated = run.underline() || run.overline() || run.strikeOut();
    const auto [lowest, highest] =
        std::ranges::minmax(positions, {}, [](const QPointF& p) { return p.x(); });
    if (decorated || (covered.isEmpty() && lowest.x() >= left && highest.x() <= right)) {
      painter_.drawGlyphRun(origin, run);
      continue;
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    const QRawFont font = run.rawFont();
    QList<quint32> keptGlyphs;
    QList<QPointF> keptPositions;
    keptGlyphs.reserve(positions.size());
    keptPositions.reserve(positions.size());
    for (qsizetype i = 0; i < positions.size(); ++i) {
      if (positions[i].x() < left || positions[i].x() > right) continue;
      if (doubtful(origin.x() + positions[i].x())) {
        const QRectF bounds = font.boundingRect(glyphs[i]);
        if (!bounds.isEmpty()) {
          const QRect ink = bounds.translated(origin + positions[i]).toAlignedRect() & area;
          if (ink.isEmpty() ||
              std::ranges::any_of(covered, [&](const QRect& r) { return r.contains(ink); })) {
            continue;
          }
        }
      }
      keptGlyphs.push_back(glyphs[i]);
      keptPositions.push_back(positions[i]);
    }
    if (keptGlyphs.isEmpty()) continue;
    if (keptGlyphs.size() == glyphs.size()) {
      painter_.drawGlyphRun(origin, run);
      continue;
    }
    QGlyphRun visible = run;
    visible.setGlyphIndexes(keptGlyphs);
    visible.setPositions(keptPositions);
    painter_.drawGlyphRun(origin, visible);
  }
}

}  // namespace pellix
