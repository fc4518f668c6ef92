// The one place an error a control lets out while handling a Qt event stops, before Qt's event
// loop.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace pellix {

// Runs each event's call and hands what it throws to a handler that tells
// the user; the host decides how (an error box, a warning). Nothing passes
// it into Qt, which cannot unwind through its event loop.
class ErrorBoundary {
 public:
  using Handler = std::function<void(const std::exception&)>;

  explicit ErrorBoundary(Handler handler) : handler_(std::move(handler)) {}

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Hands `error` to the handler; an error the handler itself raises is
  // dropped, as there is nobody left to tell.
  void Report(const std::exception& error) noexcept;
  // As Report for whatever `error` holds; a value that is no std::exception
  // is reported as an unknown error.
  void Report(std::exception_ptr error) noexcept;

  // Runs `call` as the handling of one event: what it throws is reported.
  void Deliver(const std::function<void()>& call) noexcept;
  // Inside a Deliver, however deep.
  bool Delivering() const { return depth_ > 0; }

 private:
  Handler handler_;
  int depth_ = 0;
};

}  // namespace pellix
