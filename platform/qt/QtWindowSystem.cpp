// The Qt window system: makes one widget peer per window and receives the errors of event handlers.
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QMessageBox>
#include <cassert>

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

// Qt paints a widget's children by recursing once for every child that meets
// the painted area, some 300 bytes of stack each, so a window with tens of
// thousands of child windows in view would overflow the stack. Once a widget
// has this many children, its further child windows go into groups of as
// many: transparent widgets over the whole of it that the mouse passes
// through to it where no child is.
constexpr qsizetype kGroupSize = 1024;

class ChildGroup final : public QWidget {
 public:
  explicit ChildGroup(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Moves over no child reach the parent, as presses and releases do.
    setMouseTracking(true);
    // As large as a widget may be, so it covers its parent at any size.
    setGeometry(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    show();
  }
};

// The widget a new child window of `parent` goes into.
QWidget* HolderOf(QWidget* parent) {
  const QObjectList& children = parent->children();
  if (children.size() < kGroupSize) return parent;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto* group = dynamic_cast<ChildGroup*>(*it)) {
      if (group->children().size() < kGroupSize) return group;
      break;
    }
  }
  return new ChildGroup(parent);
}

}  // namespace

QtWindowSystem::QtWindowSystem() : errors_(ShowErrorBox) { InstallEditAccessibility(); }

std::unique_ptr<Host> QtWindowSystem::CreateHost(TWinControl& control, const WindowParams& params) {
  QWidget* parent = params.parent ? WidgetOf(*params.parent) : nullptr;
  // The core makes a parent's window before its children's.
  assert(!params.parent || parent);
  return std::make_unique<WidgetPeer>(control, *this, params, parent ? HolderOf(parent) : nullptr);
}

QWidget* QtWindowSystem::WidgetOf(const TWinControl& control) {
  const auto* peer = dynamic_cast<const WidgetPeer*>(control.WindowHost());
  return peer ? peer->Widget() : nullptr;
}

void QtWindowSystem::SetErrorHandler(ErrorHandler handler) {
  errors_.SetHandler(handler ? std::move(handler) : ErrorHandler(ShowErrorBox));
}

void QtWindowSystem::ReportError(const std::exception& error) noexcept { errors_.Report(error); }

void QtWindowSystem::ReportError(std::exception_ptr error) noexcept { errors_.Report(error); }

void QtWindowSystem::Deliver(const std::function<void()>& call) noexcept { errors_.Deliver(call); }

}  // namespace pellix
