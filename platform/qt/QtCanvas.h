// The drawing surface of one paint, over a QPainter on the painted widget.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <optional>
#include <span>
#include <string_view>

#include "platform/seam/Canvas.h"

namespace pellix {

// System colours resolve against `palette`, normally the painted widget's.
// Lives no longer than the paint it was made for.
class QtCanvas final : public Canvas {
 public:
  QtCanvas(QPainter& painter, const QPalette& palette);
  // Over the panel a widget's style has painted, in the colours of the
  // widget's state (`palette`'s current group, as QWidget::palette() gives
  // it): a disabled widget's text dims, and a text on the window colour
  // leaves the panel showing, so that a style sheet's background shows too.
  static QtCanvas OverStylePanel(QPainter& painter, const QPalette& palette);

  void FrameRect(const Rect& r, TColor color) override;
  void FillRect(const Rect& r, TColor color) override;
  // The direction's default is the interface's, for a caller holding a
  // QtCanvas itself.
  void TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                TColor textColor, TColor background,
                TextDirection direction = TextDirection::LeftToRight) override;
  // Each glyph a selected part covers wholly is drawn once.
  void SelectedTextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                        TColor textColor, TColor background, TextDirection direction,
                        std::span<const Rect> selected) override;
  void DrawCaret(int x, int top, int height, TColor color) override;

 private:
  QtCanvas(QPainter& painter, const QPalette& palette, QPalette::ColorGroup group, bool overPanel);

  QColor ColorOf(TColor color) const;
  // `text` as one line with its top-left corner at (x, y), cut off outside
  // `clip`, after filling `clip` with `background` unless it is none; the
  // parts inside `selected` in the highlight colours.
  void DrawClippedText(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                       TextDirection direction, const QColor& textColor,
                       const std::optional<QColor>& background, std::span<const Rect> selected);
  // The glyphs of `runs` placed from `origin` that can reach `area`, in the
  // painter's pen, but for those whose ink lies wholly inside one of
  // `covered`.
  void DrawGlyphs(const QList<QGlyphRun>& runs, const QPointF& origin, const QRect& area,
                  qreal reach, const QList<QRect>& covered);

  QPainter& painter_;
  const QPalette& palette_;
  QPalette::ColorGroup group_;
  bool overPanel_;
};

}  // namespace pellix
