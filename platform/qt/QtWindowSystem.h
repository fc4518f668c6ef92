// The Qt window system: makes one widget peer per window and receives the errors of event handlers.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

#include "platform/qt/ErrorBoundary.h"
#include "platform/seam/Services.h"

namespace pellix {

// Child windows become plain child widgets of their parent's widget, with
// no native window of their own; a window without a parent becomes a
// top-level widget. Past a thousand children of one widget, further ones
// go into transparent groups inside it, so that Qt's painting stays within
// the stack however many a window holds. Needs a QApplication for as long
// as it makes peers.
//
//   QtWindowSystem windows;
//   windows.SetErrorHandler([](const std::exception& e) { ... });
//   Services services(metrics, clipboard, &windows);
//   TComponent root(services);
//   auto* form = new TForm(&root);
//   form->Show();                      // the form's peer is made here
//   QWidget* w = QtWindowSystem::WidgetOf(*form);
class QtWindowSystem final : public WindowSystem {
 public:
  using ErrorHandler = ErrorBoundary::Handler;

  // Installs the accessible interfaces of the windows it makes.
  QtWindowSystem();

  std::unique_ptr<Host> CreateHost(TWinControl& control, const WindowParams& params) override;

  // The widget showing `control`'s window; null while it has none or its
  // peer is not a Qt one.
  static QWidget* WidgetOf(const TWinControl& control);

  // Receives every error that a control lets out while handling an event,
  // so that none reaches Qt's event loop. An empty handler puts back the
  // default: a critical message box captioned with the application's
  // display name, showing the error's message.
  void SetErrorHandler(ErrorHandler handler);
  // Hands `error` to the handler; an error the handler itself raises is
  // dropped, as there is nobody left to tell.
  void ReportError(const std::exception& error) noexcept;
  // As ReportError for whatever `error` holds; a value that is no
  // std::exception is reported as an unknown error.
  void ReportError(std::exception_ptr error) noexcept;

  // Runs `call` as the handling of one event: what it throws goes to the
  // error handler. Peers destroyed meanwhile are deleted once the
  // outermost event is done, as their widgets may still be on the stack.
  void Deliver(const std::function<void()>& call) noexcept;
  bool Delivering() const { return errors_.Delivering(); }

 private:
  ErrorBoundary errors_;
};

}  // namespace pellix
