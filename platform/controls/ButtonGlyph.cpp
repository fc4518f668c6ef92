// The pictures of the button kinds and how a button draws one, normal or disabled.
#include "platform/controls/ButtonGlyph.h"

namespace pellix {
namespace {

// Fills one rectangle for each unbroken run of ink instead of one for each pixel. The row
// "xx....xx..." gives two: columns 0 to 2 and 6 to 8, the right end excluded. The glyph's height
// decides how many rows are read, so `rows` must hold at least that many; its width is not
// consulted here.
void DrawImage(Canvas& canvas, const ButtonGlyph& glyph, int x, int y, TColor ink) {
  for (int row = 0; row < glyph.height; ++row) {
    const std::string_view pixels = glyph.rows[static_cast<std::size_t>(row)];
    for (std::size_t start = 0; start < pixels.size();) {
      if (pixels[start] == '.') {
        ++start;
        continue;
      }
      std::size_t end = start;
      while (end < pixels.size() && pixels[end] != '.') ++end;
      canvas.FillRect(
          {x + static_cast<int>(start), y + row, x + static_cast<int>(end), y + row + 1}, ink);
      start = end;
    }
  }
}

}  // namespace

const ButtonGlyph& CheckMarkGlyph() {
  // Built on the first call and kept until the program ends, so a button can hold a plain pointer
  // to it. The rows view string literals, which last as long.
  static const ButtonGlyph glyph{11,
                                 8,
                                 {
                                     "..........x",
                                     ".........xx",
                                     "........xx.",
                                     "x......xx..",
                                     "xx....xx...",
                                     ".xx..xx....",
                                     "..xxxx.....",
                                     "...xx......",
                                 },
                                 RGB(0, 128, 0)};
  return glyph;
}

const ButtonGlyph& QuestionMarkGlyph() {
  static const ButtonGlyph glyph{8,
                                 10,
                                 {
                                     "..xxxx..",
                                     ".xx..xx.",
                                     ".xx..xx.",
                                     ".....xx.",
                                     "....xx..",
                                     "...xx...",
                                     "...xx...",
                                     "........",
                                     "...xx...",
                                     "...xx...",
                                 },
                                 clNavy};
  return glyph;
}

void DrawGlyph(Canvas& canvas, const ButtonGlyph& glyph, int x, int y, bool enabled) {
  if (enabled) {
    DrawImage(canvas, glyph, x, y, glyph.ink);
    return;
  }
  // The highlight goes first because the two images overlap: drawn second, it would cover parts of
  // the shadow. The pair takes one pixel more each way than the glyph, 12 by 9 for the check mark.
  DrawImage(canvas, glyph, x + 1, y + 1, clBtnHighlight);
  DrawImage(canvas, glyph, x, y, clBtnShadow);
}

}  // namespace pellix
