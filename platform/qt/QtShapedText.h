// Text shaped once per text and font: measuring a field's text, placing its
// caret and selection and drawing it all read one layout, and the next paint
// of the same text lays out nothing.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <QTextLayout>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/seam/TextMetrics.h"

namespace pellix {

class ShapedText {
 public:
  // The shaping of `text` in `font` from `direction`, kept for later calls
  // (GUI thread only). The store keeps the texts used most recently; the
  // reference holds until the next call makes a new one.
  static ShapedText& Of(const FontSpec& font, std::string_view text, TextDirection direction);

  // The advance of the whole line.
  int Width() const { return line_.width; }
  // The carets and characters (code points) as the layout places them, as
  // a line edit's cursor stands: QTextLine::cursorToX.
  const LineLayout& Line() const { return line_; }
  // What each character covers: between its carets on a line of one
  // direction, its glyphs' columns where directions mix (laid out again
  // the first time, as that is asked only to show a selection).
  const std::vector<CharSpan>& Spans();

  // The glyphs laid out for `device`, their line's top at 0, and the
  // line's ascent. A device of the screen's resolution takes the glyphs of
  // the layout the text was measured with.
  const QList<QGlyphRun>& Runs(const QPaintDevice& device);
  qreal Ascent() const { return ascent_; }

 private:
  ShapedText(const FontSpec& font, std::string_view text, TextDirection direction);
  // Lays the text out for `device` (the screen when null), keeping its
  // glyphs; the screen's layout also gives the width and the positions.
  // Only what is read of it is kept: a layout is several times its glyphs.
  void LayOut(const QPaintDevice* device);
  void Position(const QTextLine& line);

  FontSpec font_;
  QString text_;
  TextDirection direction_;
  LineLayout line_;
  // Whether the line holds characters of both directions, which its carets
  // alone cannot place.
  bool mixed_ = false;
  std::optional<std::vector<CharSpan>> spans_;
  // Laid out for one resolution at a time: a widget paints at its own.
  int runsDpiX_ = 0;
  int runsDpiY_ = 0;
  QList<QGlyphRun> runs_;
  qreal ascent_ = 0;
};

}  // namespace pellix
