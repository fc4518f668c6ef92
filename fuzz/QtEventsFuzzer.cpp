// Fuzzes a form with a field of every format through the Qt port's real events; the invariants are
// checked by the session.
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "QtFieldSession.h"
#include "platform/qt/QtApplication.h"

namespace {

// Made on the first input and kept to the end: one application per process,
// reachable from here, so the leak check does not count it.
pellix::QtApplication& Application() {
  static int argc = 1;
  static char name[] = "fuzz_QtEvents";
  static char* argv[] = {name, nullptr};
  static pellix::QtApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new pellix::QtApplication(argc, argv);
  }();
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pellix::FuzzInput in(data, size);
  pellix::RunQtFieldSession(Application(), in, 2048);
  return 0;
}
