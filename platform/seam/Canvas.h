// The drawing surface a port hands a control for the length of one paint.
#pragma once

#include <span>
#include <string_view>

#include "platform/seam/Colors.h"
#include "platform/seam/Rect.h"
#include "platform/seam/TextMetrics.h"

namespace pellix {

// Coordinates are those of the painted window's client area. Colours may be
// system colours; the port resolves them to the user's palette.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // A frame one pixel wide along the inside of `r`.
  virtual void FrameRect(const Rect& r, TColor color) = 0;
  virtual void FillRect(const Rect& r, TColor color) = 0;
  // Fills all of `clip` with `background`, then draws `text` on one line
  // laid out from `direction` (as TextMetrics::LayOutLine places it) with
  // its left edge at `x` and its top at `y`, cut off outside `clip`. Every
  // caller but a field's names no direction: captions read left to right.
  virtual void TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                        TColor textColor, TColor background,
                        TextDirection direction = TextDirection::LeftToRight) = 0;
  // As TextRect, but the parts of the line inside `selected` (within
  // `clip`, apart from each other: several where the line's directions mix)
  // are shown as selected, in the desktop's highlight colours. One call for
  // the line and its selection, so that the port can draw each glyph once,
  // in the colours of where it lies.
  virtual void SelectedTextRect(const Rect& clip, int x, int y, std::string_view text,
                                const FontSpec& font, TColor textColor, TColor background,
                                TextDirection direction, std::span<const Rect> selected) = 0;
  // The text cursor: a vertical bar at column `x` from `top`, `height` high.
  virtual void DrawCaret(int x, int top, int height, TColor color) = 0;
};

}  // namespace pellix
