// The peer of one control's window: what the core asks of the window, done on its widget.
#include "platform/qt/WidgetPeer.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "platform/qt/ControlWidget.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"

namespace pellix {

namespace {

Qt::WindowFlags FlagsFor(const WindowFrame& frame) {
  if (frame.frameless) return Qt::Window | Qt::FramelessWindowHint;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (frame.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (frame.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (frame.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

WidgetPeer::WidgetPeer(TWinControl& control, QtWindowSystem& system, const WindowParams& params,
                       QWidget* parent)
    : control_(control),
      system_(system),
      topLevel_(params.topLevel),
      widget_(new ControlWidget(control, system, params.text, parent)) {
  StateChanged();
}

WidgetPeer::~WidgetPeer() { DestroyPeer(); }

QWidget* WidgetPeer::Widget() const { return widget_.data(); }

void WidgetPeer::Invalidate() {
  if (widget_) widget_->update();
}

void WidgetPeer::RepaintNow() {
  if (widget_) widget_->repaint();
}

void WidgetPeer::TakeFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void WidgetPeer::Beep() { QApplication::beep(); }

void WidgetPeer::OfferSelection(const std::string& text) { QtClipboard::SetSelectionText(text); }

void WidgetPeer::StartTimer(int intervalMs) {
  if (widget_) widget_->StartTimer(intervalMs);
}

void WidgetPeer::StopTimer() {
  if (widget_) widget_->StopTimer();
}

void WidgetPeer::StateChanged() {
  if (!widget_) return;
  if (widget_->isWindow()) {
    ApplyTopLevelState();
    return;
  }
  widget_->setGeometry(ToQRect(control_.BoundsRect()));
  widget_->setEnabled(control_.Enabled());
  widget_->setVisible(control_.Visible());
}

void WidgetPeer::DestroyPeer() {
  if (!widget_) return;
  ControlWidget* widget = widget_.data();
  widget_.clear();
  widget->Detach();
  widget->hide();
  // The widget, or one inside it, may be handling the event that led here.
  if (system_.Delivering()) {
    widget->deleteLater();
  } else {
    delete widget;
  }
}

void WidgetPeer::ApplyTopLevelState() {
  // A window that decides no frame of its own is fixed where it was made.
  const std::optional<WindowFrame> frame =
      topLevel_ ? std::optional<WindowFrame>(topLevel_->Frame()) : std::nullopt;
  if (frame) {
    // New flags take the window off the screen; visibility follows below.
    const Qt::WindowFlags flags = FlagsFor(*frame);
    if (widget_->windowFlags() != flags) widget_->setWindowFlags(flags);
    widget_->setWindowTitle(ToQString(frame->caption));
  }

  // The core's size is the client area's; its position is the frame's.
  const Rect bounds = control_.BoundsRect();
  const bool fixed = !frame || !frame->sizeable;
  if (fixed) {
    widget_->setFixedSize(bounds.Width(), bounds.Height());
  } else {
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(bounds.Width(), bounds.Height());
  }
  const bool designedPlace = !frame || frame->placement == WindowFrame::Placement::Designed;
  if (!placed_ ? designedPlace : bounds.left != applied_.left || bounds.top != applied_.top) {
    widget_->move(bounds.left, bounds.top);
  }
  applied_ = bounds;
  placed_ = true;

  widget_->setEnabled(control_.Enabled());
  if (!control_.Visible()) {
    widget_->hide();
    return;
  }
  if (widget_->isVisible()) return;
  const bool centre =
      frame && frame->placement == WindowFrame::Placement::ScreenCentre && !centred_;
  if (centre) CentreOnScreen();
  // A form that shows becomes the active window, as on the desktops the
  // core was made for, even where no window manager would activate it.
  widget_->show();
  widget_->activateWindow();
  if (centre) {
    // The core learns where the window went; the bounds are applied already.
    const QPoint at = widget_->pos();
    applied_ = {at.x(), at.y(), at.x() + bounds.Width(), at.y() + bounds.Height()};
    control_.SetBounds(at.x(), at.y(), bounds.Width(), bounds.Height());
  }
}

void WidgetPeer::CentreOnScreen() {
  centred_ = true;
  const QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // The desktop may know the frame once the native window exists; where it
  // learns it only on showing, the client size stands in for it.
  static_cast<void>(widget_->winId());
  const QSize outer = widget_->frameGeometry().size();
  widget_->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

}  // namespace pellix
