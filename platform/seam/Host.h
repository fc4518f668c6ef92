// What a control's window asks of the port that shows it.
#pragma once

#include <string>

namespace pellix {

// One per window, made by the window system when the window is created. The
// port delivers the window's input back through the control's entry points
// (FocusIn, KeyDown, MouseDown, PaintWindow, TimerTick, ...).
class Host {
 public:
  virtual ~Host() = default;

  // The whole window needs painting; the paint comes later through
  // PaintWindow.
  virtual void Invalidate() = 0;
  // Runs the pending paint at once, before this call returns.
  virtual void RepaintNow() = 0;
  // Moves the desktop's keyboard focus to this window.
  virtual void TakeFocus() = 0;
  virtual void Beep() = 0;
  // Calls the control's TimerTick every `intervalMs` milliseconds until
  // stopped; starting again replaces the interval.
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;
  // Position, size, visibility, enabled state or caption changed: the peer
  // reads them again from its control.
  virtual void StateChanged() = 0;
  // The user selected `text` in the window: a desktop with a primary
  // selection offers it for a middle-click paste; others ignore it.
  virtual void OfferSelection(const std::string& text) { static_cast<void>(text); }
  // Removes the window from the desktop; no call reaches the control after
  // this one.
  virtual void DestroyPeer() = 0;
};

}  // namespace pellix
