// The help viewer on the desktop: the pellix-help program, started once and reused.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/HelpViewer.h"

namespace pellix {

// Each command goes as one request line to the viewer's socket
// (help_channel). When no viewer listens, `program` is started detached,
// so that it outlives the caller and serves the next press too, and the
// command waits for it to listen. Every wait is bounded and what is read
// is capped, so a viewer that hangs or misbehaves costs a press at most a
// few seconds; whatever keeps a command from the viewer is told to the
// user through `report` (the error box) and the command fails.
class DesktopHelpViewer final : public HelpViewer {
 public:
  using ErrorReport = std::function<void(const std::string& message)>;

  // `program` is a path as the file system names it (bytes).
  DesktopHelpViewer(std::string program, ErrorReport report)
      : program_(std::move(program)), report_(std::move(report)) {}

  bool Help(const TWinControl* owner, const std::string& helpFile, HelpCommand command,
            const char* data) override;

 private:
  bool Fail(const std::string& message) const;

  std::string program_;
  ErrorReport report_;
};

}  // namespace pellix
