// What the desktop puts around a top-level window and where it places the window.
#pragma once

#include <cstdint>
#include <string>

namespace pellix {

// The frame a top-level window asks of the desktop, its rules applied: a
// box shows only where the window's border allows it.
struct WindowFrame {
  enum class Placement : std::uint8_t {
    // Where the window's bounds say.
    Designed,
    // In the middle of the screen, the first time it shows.
    ScreenCentre,
    // Where the desktop puts a new window.
    Desktop,
  };

  std::string caption;
  // None at all: no border, no caption.
  bool frameless = false;
  bool systemMenu = false;
  bool minimizeBox = false;
  bool maximizeBox = false;
  // The user may resize it; otherwise its size is the core's alone.
  bool sizeable = false;
  Placement placement = Placement::Designed;
};

// Given with a top-level window's parameters by a control that decides its
// frame (a form); valid for as long as the window exists.
class TopLevelWindow {
 public:
  virtual WindowFrame Frame() const = 0;

 protected:
  ~TopLevelWindow() = default;
};

}  // namespace pellix
