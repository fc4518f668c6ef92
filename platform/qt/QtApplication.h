// The Qt application with the services the core runs on, and its message loop.
#pragma once

#include <QApplication>
#include <string>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/seam/Services.h"

namespace pellix {

// One per program, made first in main and kept until the end:
//
//   int main(int argc, char** argv) {
//     QtApplication app(argc, argv);
//     TComponent root(app.GetServices());
//     auto* form = new TForm(&root);
//     form->Show();
//     return app.Run();
//   }
//
// Components must be gone before the application is.
class QtApplication {
 public:
  // `argc` and `argv` must outlive the application, as those of main do.
  QtApplication(int& argc, char** argv);
  ~QtApplication();
  QtApplication(const QtApplication&) = delete;
  QtApplication& operator=(const QtApplication&) = delete;

  // Metrics, clipboard and window system, the beep, the screen's density
  // and the caret's blink time.
  const Services& GetServices() const { return services_; }
  const QtTextMetrics& Metrics() const { return metrics_; }
  QtClipboard& GetClipboard() { return clipboard_; }
  QtWindowSystem& Windows() { return windows_; }

  // Names the program on the desktop and captions its error box.
  std::string Title() const;
  void SetTitle(const std::string& title);

  // The half-period of the desktop's text cursor in milliseconds; 0 when
  // the cursor is not to blink.
  static int CaretBlinkTime();

  // Takes and dispatches events until Terminate; returns the exit code.
  int Run();
  // Ends Run with exit code 0 once the events before it are handled; made
  // before Run, it ends Run as soon as Run begins.
  void Terminate();

 private:
  QApplication app_;
  QtTextMetrics metrics_;
  QtClipboard clipboard_;
  QtWindowSystem windows_;
  Services services_;
};

}  // namespace pellix
