// A negative value's colour that stays readable on the field's background, whatever the theme.
#include "widgets/NegativeColor.h"

#include <algorithm>
#include <cmath>

namespace pellix {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableNegative(const QColor& negative, const QColor& background) {
  if (ContrastRatio(negative, background) >= kReadableContrast) return negative;
  // A pure red at every lightness from the negative colour's own, towards
  // white on a dark background and towards black on a light one; white and
  // black themselves read on any background they are the far end from.
  const bool dark = Luminance(background) < 0.18;
  const int from = negative.toHsl().lightness();
  for (int l = from; dark ? l <= 255 : l >= 0; l += dark ? 1 : -1) {
    const QColor red = QColor::fromHsl(0, 255, l);
    if (ContrastRatio(red, background) >= kReadableContrast) return red;
  }
  return dark ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace pellix
