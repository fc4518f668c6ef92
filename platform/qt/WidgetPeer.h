// The peer of one control's window: what the core asks of the window, done on its widget.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/controls/WinControl.h"
#include "platform/seam/Host.h"
#include "platform/seam/WindowFrame.h"
#include "platform/seam/WindowParams.h"

namespace pellix {

class ControlWidget;
class QtWindowSystem;

// Owned by the control, while Qt owns the widget through its parent: when
// a parent widget goes first, the peer is left without a widget and its
// calls do nothing.
class WidgetPeer final : public Host {
 public:
  // A child widget of `parent`, or a top-level widget when it is null.
  WidgetPeer(TWinControl& control, QtWindowSystem& system, const WindowParams& params,
             QWidget* parent);
  ~WidgetPeer() override;
  WidgetPeer(const WidgetPeer&) = delete;
  WidgetPeer& operator=(const WidgetPeer&) = delete;

  // Null once the widget is gone.
  QWidget* Widget() const;

  void Invalidate() override;
  void RepaintNow() override;
  void TakeFocus() override;
  void Beep() override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  void StateChanged() override;
  void OfferSelection(const std::string& text) override;
  void DestroyPeer() override;

 private:
  // A top-level window takes the form's caption, border and icons, and
  // keeps the position the user gave it unless the core moves it.
  void ApplyTopLevelState();
  void CentreOnScreen();

  TWinControl& control_;
  QtWindowSystem& system_;
  // Null for a window whose control decides no frame.
  const TopLevelWindow* topLevel_;
  QPointer<ControlWidget> widget_;
  // The bounds last applied to a top-level window, so that a later change
  // of something else does not move the window back.
  Rect applied_;
  bool placed_ = false;
  // A form placed in the screen's centre is centred the first time it shows.
  bool centred_ = false;
};

}  // namespace pellix
