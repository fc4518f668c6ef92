// The demonstration program's start-up, ended at its first paint: one side of the start-up
// benchmark.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "app/DesktopHelpViewer.h"
#include "app/Program.h"
#include "app/ProgramResources.h"
#include "bench/FirstPaint.h"
#include "platform/qt/QtApplication.h"
#include <pellix/Errors.h>
#include <pellix/LocaleLoading.h>

// Runs the program through RunProgram with an event filter whose callback terminates the platform
// at the first paint, and exits with RunProgram's result. The platform is declared first, so it
// outlives the filter and viewer, whose callbacks hold references to it.
int main(int argc, char** argv) {
  pellix::QtApplication platform(argc, argv);
  pellix::bench::FirstPaint done([&platform] { platform.Terminate(); });
  // On the application object the filter sees the events of every widget, so it can be installed
  // before any window exists.
  QCoreApplication::instance()->installEventFilter(&done);
  pellix::LoadLocaleSettings();
  const QString program = QCoreApplication::applicationFilePath();
  // The path follows the executable, not the working directory: /opt/demo/run gives
  // /opt/demo/pellix-help.
  pellix::DesktopHelpViewer viewer(
      QFile::encodeName(QFileInfo(program).absolutePath() + "/pellix-help").toStdString(),
      [&platform](const std::string& message) {
        platform.Windows().ReportError(pellix::Exception(message));
      });
  return pellix::RunProgram(platform, pellix::ProgramResources(), viewer, program.toStdString());
}
