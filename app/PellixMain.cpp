// The demonstration program: the platform, the locale settings, then the start-up sequence.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <climits>
#include <string>

#include "app/DesktopHelpViewer.h"
#include "app/Program.h"
#include "app/ProgramResources.h"
#include "platform/qt/QtApplication.h"
#include <pellix/Errors.h>
#include <pellix/LocaleLoading.h>

namespace {

// The program's file as the file system names it: Qt's name of it is text,
// and a folder whose name is not UTF-8 would not survive the round trip.
std::string ProgramFile() {
  char path[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
  if (size > 0 && static_cast<std::size_t>(size) < sizeof path) {
    return std::string(path, static_cast<std::size_t>(size));
  }
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  pellix::QtApplication platform(argc, argv);
  // Before any form exists, as every field renders with them.
  pellix::LoadLocaleSettings();
  const std::string program = ProgramFile();
  pellix::DesktopHelpViewer viewer(program.substr(0, program.rfind('/') + 1) + "pellix-help",
                                   [&platform](const std::string& message) {
                                     platform.Windows().ReportError(pellix::Exception(message));
                                   });
  return pellix::RunProgram(platform, pellix::ProgramResources(), viewer, program);
}
