// The peer of one control's window: what the core asks of the window, done on its widget.
#include "platform/qt/WidgetPeer.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "platform/controls/Form.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"

namespace pellix {

namespace {

// Minimise and maximise boxes come only with a system menu, and a dialog
// frame or a fixed border never has a maximise box.
Qt::WindowFlags FlagsFor(const TCustomForm& form) {
  if (form.BorderStyle() == bsNone) return Qt::Window | Qt::FramelessWindowHint;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  const TBorderIcons icons = form.BorderIcons();
  if (icons & biSystemMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.BorderStyle() != bsDialog && (icons & biMinimize)) {
      flags |= Qt::WindowMinimizeButtonHint;
    }
    if (form.BorderStyle() == bsSizeable && (icons & biMaximize)) {
      flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  return flags;
}

}  // namespace

WidgetPeer::WidgetPeer(TWinControl& control, QtWindowSystem& system, const WindowParams& params,
                       QWidget* parent)
    : control_(control),
      system_(system),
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
  const auto* form = dynamic_cast<const TCustomForm*>(&control_);
  if (form) {
    // New flags take the window off the screen; visibility follows below.
    const Qt::WindowFlags flags = FlagsFor(*form);
    if (widget_->windowFlags() != flags) widget_->setWindowFlags(flags);
    widget_->setWindowTitle(ToQString(form->Caption()));
  }

  // The core's size is the client area's; its position is the frame's.
  const Rect bounds = control_.BoundsRect();
  const bool fixed = !form || form->BorderStyle() != bsSizeable;
  if (fixed) {
    widget_->setFixedSize(bounds.Width(), bounds.Height());
  } else {
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(bounds.Width(), bounds.Height());
  }
  const bool designedPlace =
      !form || form->Position() == poDesigned || form->Position() == poDefaultSizeOnly;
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
  const bool centre = form && form->Position() == poScreenCenter && !centred_;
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
