// Colour values: non-negative RGB (red in the low byte), negative a system colour.
#pragma once

#include <cstdint>

namespace pellix {

using TColor = std::int32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// A system colour is minus (its index + 1); the port resolves it to the
// user's palette when painting.
constexpr TColor clWindow = -6;
constexpr TColor clWindowFrame = -7;
constexpr TColor clWindowText = -9;
constexpr TColor clBtnFace = -16;
constexpr TColor clBtnShadow = -17;
constexpr TColor clBtnHighlight = -21;

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clWhite = RGB(255, 255, 255);

constexpr bool IsSystemColor(TColor c) { return c < 0; }
constexpr int SystemColorIndex(TColor c) { return -c - 1; }

}  // namespace pellix
