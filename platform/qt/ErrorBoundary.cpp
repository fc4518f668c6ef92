// The one place an error a control lets out while handling a Qt event stops, before Qt's event
// loop.
#include "platform/qt/ErrorBoundary.h"

#include <pellix/Errors.h>

namespace pellix {

void ErrorBoundary::Report(const std::exception& error) noexcept {
  try {
    if (handler_) handler_(error);
  } catch (...) {
    // The handler was the last place to tell.
  }
}

void ErrorBoundary::Report(std::exception_ptr error) noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Report(e);
  } catch (...) {
    Report(Exception("Unknown error"));
  }
}

void ErrorBoundary::Deliver(const std::function<void()>& call) noexcept {
  ++depth_;
  try {
    call();
  } catch (...) {
    Report(std::current_exception());
  }
  --depth_;
}

}  // namespace pellix
