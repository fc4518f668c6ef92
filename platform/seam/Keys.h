// Neutral key input: what a port hands the core for every key press.
#pragma once

#include <cstdint>

namespace pellix {

// Keys that act on their own, without producing a character. Letter keys
// carry their upper-case ASCII code so that Ctrl+A, Ctrl+C and the like can
// be mapped to commands.
enum class Key : std::uint16_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Escape = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  Insert = 45,
  Delete = 46,
  A = 'A',
  C = 'C',
  V = 'V',
  X = 'X',
  Y = 'Y',
  Z = 'Z',
  F1 = 112,
  F4 = 115,
};

enum Modifier : std::uint8_t {
  kNoModifier = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
  // The key is on the numeric keypad. Only the characters a key types see
  // it: commands and key events get the modifiers without it.
  kKeypad = 8,
};
using Modifiers = std::uint8_t;

// Character codes that arrive as typed characters rather than as keys.
inline constexpr char32_t kCharBackspace = 8;
inline constexpr char32_t kCharTab = 9;
inline constexpr char32_t kCharReturn = 13;
inline constexpr char32_t kCharEscape = 27;

}  // namespace pellix
