// A control's font: name, height or size, style and colour, with a change notification.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/NamedValues.h"
#include "platform/seam/Colors.h"
#include "platform/seam/TextMetrics.h"

namespace pellix {

inline constexpr FontStyles fsBold = static_cast<FontStyles>(FontStyle::Bold);
inline constexpr FontStyles fsItalic = static_cast<FontStyles>(FontStyle::Italic);
inline constexpr FontStyles fsUnderline = static_cast<FontStyles>(FontStyle::Underline);
inline constexpr FontStyles fsStrikeOut = static_cast<FontStyles>(FontStyle::StrikeOut);
inline constexpr Named<FontStyles> kFontStyleNames[] = {{"fsBold", fsBold},
                                                        {"fsItalic", fsItalic},
                                                        {"fsUnderline", fsUnderline},
                                                        {"fsStrikeOut", fsStrikeOut}};

// Height and Size are two views of one value: a negative Height is the
// character height in pixels, and Size the same in points on a screen of
// PixelsPerInch (10 points are -13 pixels at 96 pixels per inch). Every
// write that changes something fires OnChange once.
class TFont {
 public:
  explicit TFont(int pixelsPerInch = 96);
  TFont(const TFont& other);
  // Takes the other font's values, not its notification.
  TFont& operator=(const TFont& other);

  // The owner of the font listens here; a second listener replaces it.
  std::function<void()> OnChange;

  const std::string& Name() const { return spec_.name; }
  // An empty name is ignored, as no font has one.
  void SetName(const std::string& name);
  int Height() const { return spec_.height; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  FontStyles Style() const { return spec_.style; }
  void SetStyle(FontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int PixelsPerInch() const { return pixelsPerInch_; }

  // Name, height, style and colour of `other`, in one change. Sizes are
  // kept in pixels, so a font from a screen of another density keeps its
  // pixel height.
  void Assign(const TFont& other);

  // What measuring and drawing need.
  const FontSpec& Spec() const { return spec_; }

  bool operator==(const TFont& other) const {
    return spec_ == other.spec_ && color_ == other.color_;
  }

 private:
  void Change(const FontSpec& changed, TColor color);

  FontSpec spec_;
  TColor color_ = clWindowText;
  int pixelsPerInch_;
};

}  // namespace pellix
