// Text measurement through Qt's font metrics, in the fonts painting uses.
#pragma once

#include <QFont>
#include <string_view>
#include <vector>

#include "platform/seam/TextMetrics.h"

namespace pellix {

// Needs a QGuiApplication for as long as it measures.
class QtTextMetrics final : public TextMetrics {
 public:
  int TextWidth(const FontSpec& font, std::string_view text) const override;
  // From the one layout painting draws the text with.
  std::vector<int> CharPositions(const FontSpec& font, std::string_view text) const override;
  int TextHeight(const FontSpec& font) const override;
  int Ascent(const FontSpec& font) const override;
  // The application's default font.
  FontSpec SystemFont() const override;
  int BorderHeight() const override { return 1; }

 private:
  // Hit-testing measures one font many times in a row, so the last
  // conversion is kept.
  const QFont& Font(const FontSpec& font) const;

  mutable FontSpec lastSpec_;
  mutable QFont lastFont_;
  mutable bool hasLast_ = false;
};

}  // namespace pellix
