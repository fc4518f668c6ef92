// The main of the widget's tests: one QApplication, on the offscreen platform unless another is
// asked for.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Set before the application exists, so that test discovery needs no
  // display; the primary selection's test asks for a real X server.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
