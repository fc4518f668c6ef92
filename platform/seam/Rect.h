// A rectangle in pixels: left and top inside, right and bottom just outside.
#pragma once

namespace pellix {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  // Moved inwards by `d` pixels on every side (outwards for a negative `d`).
  constexpr Rect Shrunk(int d) const { return {left + d, top + d, right - d, bottom - d}; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace pellix
