// Text measurement through Qt's font metrics, in the fonts painting uses.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/seam/TextMetrics.h"

namespace pellix {

// Needs a QGuiApplication for as long as it measures.
class QtTextMetrics final : public TextMetrics {
 public:
  int TextWidth(const FontSpec& font, std::string_view text) const override;
  // From the one layout painting draws the text with.
  LineLayout LayOutLine(const FontSpec& font, std::string_view text,
                        TextDirection direction) const override;
  // From the same layout, laid out again where the line's directions mix.
  std::vector<CharSpan> CharSpans(const FontSpec& font, std::string_view text,
                                  TextDirection direction, const LineLayout& line) const override;
  int TextHeight(const FontSpec& font) const override;
  int Ascent(const FontSpec& font) const override;
  // The application's default font.
  FontSpec SystemFont() const override;
  int BorderHeight() const override { return 1; }

 private:
  // A form uses a few fonts, and every field created asks the height of its
  // own and of the system font: the fonts measured last are kept with their
  // heights, as converting and measuring again costs thousands of
  // instructions each time.
  struct Measured {
    FontSpec key;
    int height;
    int ascent;
  };
  const Measured& Measure(const FontSpec& font) const;

  static constexpr std::size_t kKept = 16;
  mutable std::vector<Measured> measured_;
  mutable std::size_t next_ = 0;
};

}  // namespace pellix
