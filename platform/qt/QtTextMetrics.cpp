// Text measurement through Qt's font metrics, in the fonts painting uses.
#include "platform/qt/QtTextMetrics.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtShapedText.h"

namespace pellix {

int QtTextMetrics::TextWidth(const FontSpec& font, std::string_view text) const {
  return ShapedText::Of(font, text, TextDirection::LeftToRight).Width();
}

// The result is a copy, so it outlasts the stored text, which a later call may push out of the
// store.
LineLayout QtTextMetrics::LayOutLine(const FontSpec& font, std::string_view text,
                                     TextDirection direction) const {
  return ShapedText::Of(font, text, direction).Line();
}

std::vector<CharSpan> QtTextMetrics::CharSpans(const FontSpec& font, std::string_view text,
                                               TextDirection direction, const LineLayout&) const {
  // The caller's line goes unread: the same font, text and direction find the stored text, which
  // keeps its spans once worked out.
  return ShapedText::Of(font, text, direction).Spans();
}

int QtTextMetrics::TextHeight(const FontSpec& font) const { return Measure(font).height; }

int QtTextMetrics::Ascent(const FontSpec& font) const { return Measure(font).ascent; }

FontSpec QtTextMetrics::SystemFont() const { return FromQFont(QGuiApplication::font()); }

// The reference holds only until another font is measured, which may move the entries or overwrite
// this one; callers read one number from it at once.
const QtTextMetrics::Measured& QtTextMetrics::Measure(const FontSpec& font) const {
  for (const Measured& m : measured_) {
    if (m.key == font) return m;
  }
  const QFontMetrics metrics(ToQFont(font));
  const Measured m{font, metrics.height(), metrics.ascent()};
  if (measured_.size() < kKept) return measured_.emplace_back(m);
  // Past the limit the oldest goes.
  Measured& slot = measured_[next_];
  // With 16 fonts kept, the 17th replaces slot 0, the 18th slot 1, and after slot 15 it starts
  // over. A hit does not renew an entry.
  next_ = (next_ + 1) % kKept;
  return slot = m;
}

}  // namespace pellix
