// The Qt application with the services the core runs on, and its message loop.
#include "platform/qt/QtApplication.h"

#include <QScreen>
#include <cmath>

#include "platform/qt/QtConvert.h"

namespace pellix {

namespace {

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv)
    : app_(argc, argv),
      services_(
          metrics_, clipboard_, &windows_, [] { QApplication::beep(); }, ScreenPixelsPerInch()) {
  // The core decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  services_.SetCaretBlinkMs(CaretBlinkTime());
}

QtApplication::~QtApplication() {
  // Peers destroyed while an event was being handled are still waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string QtApplication::Title() const {
  return ToUtf8(QGuiApplication::applicationDisplayName());
}

void QtApplication::SetTitle(const std::string& title) {
  // The display name stands in for an unset one; set itself, Qt would add
  // it to every window's caption.
  QCoreApplication::setApplicationName(ToQString(title));
}

int QtApplication::CaretBlinkTime() {
  const int flash = QApplication::cursorFlashTime();
  return flash > 0 ? flash / 2 : 0;
}

int QtApplication::Run() { return QApplication::exec(); }

void QtApplication::Terminate() {
  // Queued, so a request made before the loop runs is not lost.
  QMetaObject::invokeMethod(
      &app_, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace pellix
