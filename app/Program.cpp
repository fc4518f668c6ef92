// The program's start-up sequence, its message loop and its exit code.
#include "app/Program.h"

#include <exception>

#include "app/Application.h"
#include "app/Unit1.h"

namespace pellix {

int RunProgram(QtApplication& platform, const ResourceTable& resources, HelpViewer& help,
               const std::string& programPath) {
  int exitCode = 0;
  {
    TApplication application(platform, resources, help);
    application.SetTitle(TitleFromProgramPath(programPath));
    application.SetHelpFile(InstalledHelpFile(programPath));
    try {
      application.CreateForm(Form1);
    } catch (...) {
      platform.Windows().ReportError(std::current_exception());
      exitCode = 1;
    }
    if (exitCode == 0) exitCode = application.Run();
  }
  // The application has destroyed the form with itself.
  Form1 = nullptr;
  return exitCode;
}

}  // namespace pellix
