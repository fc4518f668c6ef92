// Text measurement through Qt's font metrics, in the fonts painting uses.
#include "platform/qt/QtTextMetrics.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtShapedText.h"

namespace pellix {

int QtTextMetrics::TextWidth(const FontSpec& font, std::string_view text) const {
  return ShapedText::Of(font, text).Width();
}

std::vector<int> QtTextMetrics::CharPositions(const FontSpec& font, std::string_view text) const {
  return ShapedText::Of(font, text).CharPositions();
}

int QtTextMetrics::TextHeight(const FontSpec& font) const {
  return QFontMetrics(Font(font)).height();
}

int QtTextMetrics::Ascent(const FontSpec& font) const { return QFontMetrics(Font(font)).ascent(); }

FontSpec QtTextMetrics::SystemFont() const { return FromQFont(QGuiApplication::font()); }

const QFont& QtTextMetrics::Font(const FontSpec& font) const {
  if (!hasLast_ || !(lastSpec_ == font)) {
    lastFont_ = ToQFont(font);
    lastSpec_ = font;
    hasLast_ = true;
  }
  return lastFont_;
}

}  // namespace pellix
