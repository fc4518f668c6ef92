// A negative value's colour that stays readable on the field's background, whatever the theme.
#pragma once

#include <QColor>

namespace pellix {

// The contrast ratio of two colours by their relative luminance, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast at which text reads on its background.
inline constexpr double kReadableContrast = 4.5;

// `negative` where it reads on `background`; otherwise the red nearest to
// it, lighter on a dark background and darker on a light one, that does.
QColor ReadableNegative(const QColor& negative, const QColor& background);

}  // namespace pellix
