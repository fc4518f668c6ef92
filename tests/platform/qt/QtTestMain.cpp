// Runs the port's tests inside one application on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/qt/QtApplication.h"
#include "tests/platform/qt/QtTestApplication.h"

namespace {
pellix::QtApplication* application = nullptr;
}  // namespace

pellix::QtApplication& TestApplication() { return *application; }

int main(int argc, char** argv) {
  // Set before the application exists, so test discovery needs no display;
  // the primary selection's tests ask for a real X server.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PELLIX_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", PELLIX_TEST_SCALE_FACTOR);
#endif
  testing::InitGoogleTest(&argc, argv);
  pellix::QtApplication app(argc, argv);
  application = &app;
  return RUN_ALL_TESTS();
}
