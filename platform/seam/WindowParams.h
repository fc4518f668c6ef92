// What a control asks of its window when the window is created.
#pragma once

#include <cstdint>
#include <string>

namespace pellix {

class EditableText;
class TWinControl;
class TopLevelWindow;

using WindowStyle = std::uint32_t;

// Window styles, with the values the edit window's users know them by.
inline constexpr WindowStyle WS_CHILD = 0x40000000;
inline constexpr WindowStyle WS_DISABLED = 0x08000000;
inline constexpr WindowStyle WS_CLIPSIBLINGS = 0x04000000;
inline constexpr WindowStyle WS_BORDER = 0x00800000;
inline constexpr WindowStyle WS_TABSTOP = 0x00010000;

// Edit window styles. The three alignments share the low two bits.
inline constexpr WindowStyle ES_LEFT = 0x0000;
inline constexpr WindowStyle ES_CENTER = 0x0001;
inline constexpr WindowStyle ES_RIGHT = 0x0002;
inline constexpr WindowStyle ES_MULTILINE = 0x0004;
inline constexpr WindowStyle ES_UPPERCASE = 0x0008;
inline constexpr WindowStyle ES_LOWERCASE = 0x0010;
inline constexpr WindowStyle ES_PASSWORD = 0x0020;
inline constexpr WindowStyle ES_AUTOVSCROLL = 0x0040;
inline constexpr WindowStyle ES_AUTOHSCROLL = 0x0080;
inline constexpr WindowStyle ES_READONLY = 0x0800;

struct WindowParams {
  std::string className;
  WindowStyle style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The window this one lives in; none for a top-level window.
  TWinControl* parent = nullptr;
  // The text the control held before it had a window.
  std::string caption;
  // Set when the window takes text: input methods may send it text, and
  // assistive technology reads and selects it through this.
  EditableText* text = nullptr;
  // Set by a control that decides its frame when it is a top-level window.
  const TopLevelWindow* topLevel = nullptr;
};

}  // namespace pellix
