// The demonstration program: the platform, the locale settings, then the start-up sequence.
#include <QCoreApplication>
#include <QFileInfo>

#include "app/DesktopHelpViewer.h"
#include "app/Program.h"
#include "app/ProgramResources.h"
#include "platform/runtime/LocaleLoading.h"
#include "platform/qt/QtApplication.h"

int main(int argc, char** argv) {
  pellix::QtApplication platform(argc, argv);
  // Before any form exists, as every field renders with them.
  pellix::LoadLocaleSettings();
  const QString program = QCoreApplication::applicationFilePath();
  pellix::DesktopHelpViewer viewer(QFileInfo(program).absolutePath() + "/pellix-help");
  return pellix::RunProgram(platform, pellix::ProgramResources(), viewer, program.toStdString());
}
