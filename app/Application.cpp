// The application object: title, help file, main form and message loop of the program.
#include "app/Application.h"

#include <cctype>
#include <filesystem>

namespace pellix {

TApplication::TApplication(QtApplication& platform, const ResourceTable& resources,
                           HelpViewer& help)
    : TComponent(platform.GetServices()), platform_(platform), resources_(resources), help_(help) {}

TApplication::~TApplication() {
  // While this object is whole, as the forms' destruction may still ask it.
  DestroyComponents();
}

void TApplication::Adopt(TCustomForm& form) {
  if (mainForm_) return;
  mainForm_ = &form;
  form.OnCloseMainForm = [this] { Terminate(); };
  form.HandleNeeded();
}

bool TApplication::HelpCommand(pellix::HelpCommand command, const char* data) {
  return help_.Help(mainForm_, helpFile_, command, data);
}

bool TApplication::HelpJump(std::string_view topic) {
  return RequestHelpTopic(help_, mainForm_, helpFile_, topic);
}

int TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  return platform_.Run();
}

std::string TitleFromProgramPath(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  std::string title(name);
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto c = static_cast<unsigned char>(title[i]);
    title[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return title;
}

std::string InstalledHelpFile(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view(".") : programPath.substr(0, slash);
  // Lexically, so that the viewer is given a folder without "..".
  const std::filesystem::path file =
      std::filesystem::path(folder) / PELLIX_HELP_FROM_PROGRAM / "PELLIX.HLP";
  return file.lexically_normal().string();
}

}  // namespace pellix
