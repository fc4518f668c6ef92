// The help viewer on the desktop: the pellix-help program, started once and reused.
#pragma once

#include <utility>

#include <QString>

#include "app/HelpViewer.h"

namespace pellix {

// Each command goes as one request line to the viewer's socket
// (help_channel). When no viewer answers, `program` is started detached,
// so that it outlives the caller and serves the next press too, and the
// command waits for it to listen.
class DesktopHelpViewer final : public HelpViewer {
 public:
  explicit DesktopHelpViewer(QString program) : program_(std::move(program)) {}

  bool Help(const TWinControl* owner, const std::string& helpFile, HelpCommand command,
            const char* data) override;

 private:
  QString program_;
};

}  // namespace pellix
