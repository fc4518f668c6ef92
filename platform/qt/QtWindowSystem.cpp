// The Qt window system: makes one widget peer per window and receives the errors of event handlers.
#include "platform/qt/QtWindowSystem.h"

#include <cassert>

#include <QApplication>
#include <QMessageBox>

#include "platform/runtime/Errors.h"
#include "platform/controls/WinControl.h"
#include "platform/qt/EditAccessible.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/WidgetPeer.h"

namespace pellix {

namespace {

void ShowErrorBox(const std::exception& error) {
  QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                        QString::fromUtf8(error.what()));
}

}  // namespace

QtWindowSystem::QtWindowSystem() : handler_(ShowErrorBox) { InstallEditAccessibility(); }

std::unique_ptr<Host> QtWindowSystem::CreateHost(TWinControl& control,
                                                 const WindowParams& params) {
  QWidget* parent = params.parent ? WidgetOf(*params.parent) : nullptr;
  // The core makes a parent's window before its children's.
  assert(!params.parent || parent);
  return std::make_unique<WidgetPeer>(control, *this, params, parent);
}

QWidget* QtWindowSystem::WidgetOf(const TWinControl& control) {
  const auto* peer = dynamic_cast<const WidgetPeer*>(control.WindowHost());
  return peer ? peer->Widget() : nullptr;
}

void QtWindowSystem::SetErrorHandler(ErrorHandler handler) {
  handler_ = handler ? std::move(handler) : ErrorHandler(ShowErrorBox);
}

void QtWindowSystem::ReportError(const std::exception& error) noexcept {
  try {
    handler_(error);
  } catch (...) {
    // The handler was the last place to tell.
  }
}

void QtWindowSystem::ReportError(std::exception_ptr error) noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ReportError(e);
  } catch (...) {
    ReportError(Exception("Unknown error"));
  }
}

void QtWindowSystem::Deliver(const std::function<void()>& call) noexcept {
  ++depth_;
  try {
    call();
  } catch (...) {
    ReportError(std::current_exception());
  }
  --depth_;
}

}  // namespace pellix
