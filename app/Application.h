// The application object: title, help file, main form and message loop of the program.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "app/HelpViewer.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/formread/FormReader.h"
#include "platform/qt/QtApplication.h"

namespace pellix {

// The root component: owns the program's forms (destroying them with
// itself) and hands them the platform's services.
//
//   TApplication application(platform, ProgramResources(), viewer);
//   application.SetHelpFile(InstalledHelpFile(programPath));
//   application.CreateForm(Form1);
//   return application.Run();
class TApplication : public TComponent {
 public:
  TApplication(QtApplication& platform, const ResourceTable& resources, HelpViewer& help);
  ~TApplication() override;

  // Names the program on the desktop and captions its error box.
  std::string Title() const { return platform_.Title(); }
  void SetTitle(const std::string& title) { platform_.SetTitle(title); }
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& path) { helpFile_ = path; }
  // The form descriptions the program carries.
  const ResourceTable& Resources() const { return resources_; }

  // The first form created; closing it ends the program.
  TCustomForm* MainForm() const { return mainForm_; }

  // Creates a form of class F owned by the application into `reference`,
  // which stays null when the construction fails (the error goes on, and
  // what was built is gone). The first form becomes the main form; its
  // window is made at once, still hidden.
  template <typename F>
  void CreateForm(F*& reference) {
    reference = nullptr;
    reference = new F(*this);
    Adopt(*reference);
  }

  // The help call: `command` with `data` for the help file, owned by the
  // main form's window. True when the viewer took it.
  bool HelpCommand(pellix::HelpCommand command, const char* data);
  // Opens the help file at its contents, then at `topic`.
  bool HelpJump(std::string_view topic);

  // Shows the main form and takes and dispatches events until Terminate.
  int Run();
  void Terminate() { platform_.Terminate(); }
  // Shows `error` in the platform's error box.
  void ShowException(const std::exception& error) { platform_.Windows().ReportError(error); }

 private:
  void Adopt(TCustomForm& form);

  QtApplication& platform_;
  const ResourceTable& resources_;
  HelpViewer& help_;
  std::string helpFile_;
  TCustomForm* mainForm_ = nullptr;
};

// The title a program file gives: its name without folder and extension,
// the first letter in upper case and every later one in lower case.
//
//   TitleFromProgramPath("/usr/bin/pellix") -> "Pellix"
std::string TitleFromProgramPath(std::string_view path);

// The help file installed with the program: PELLIX.HLP in share/pellix/help
// beside the program's bin/ folder (as the build tree lays it out too).
std::string InstalledHelpFile(std::string_view programPath);

}  // namespace pellix
