// Text shaped once per text and font: each paint of a field measures its text
// and then draws it, and the next paint does both again for the same text.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <string_view>

#include "platform/seam/TextMetrics.h"

namespace pellix {

class ShapedText {
 public:
  // The shaping of `text` in `font`, kept for later calls (GUI thread only).
  // The store forgets everything once it holds many texts.
  static ShapedText& Of(const FontSpec& font, std::string_view text);

  // The advance QFontMetrics gives, on the screen.
  int Width() const { return width_; }

  // The glyphs laid out for `device`, their line's top at 0, and the
  // line's ascent.
  const QList<QGlyphRun>& Runs(const QPaintDevice& device);
  qreal Ascent() const { return ascent_; }

 private:
  ShapedText(const FontSpec& font, std::string_view text);

  FontSpec font_;
  QString text_;
  int width_;
  // Laid out for one resolution at a time: a widget paints at its own.
  int runsDpiX_ = 0;
  int runsDpiY_ = 0;
  QList<QGlyphRun> runs_;
  qreal ascent_ = 0;

  friend struct ShapedTextStore;
};

}  // namespace pellix
