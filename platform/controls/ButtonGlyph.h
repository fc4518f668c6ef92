// The pictures of the button kinds and how a button draws one, normal or disabled.
#pragma once

#include <string_view>
#include <vector>

#include "platform/seam/Canvas.h"
#include "platform/seam/Colors.h"

namespace pellix {

// A small picture as rows of characters: '.' is transparent, any other
// character a pixel in `ink`.
struct ButtonGlyph {
  int width = 0;
  int height = 0;
  std::vector<std::string_view> rows;
  TColor ink = clBlack;
};

// A green check mark, and a navy question mark.
const ButtonGlyph& CheckMarkGlyph();
const ButtonGlyph& QuestionMarkGlyph();

// Draws `glyph` with its top left at (x, y); disabled, as an engraving in
// the highlight colour under the shadow colour, one pixel down and right.
void DrawGlyph(Canvas& canvas, const ButtonGlyph& glyph, int x, int y, bool enabled);

}  // namespace pellix
