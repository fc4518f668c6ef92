// A help viewer that records the commands it is sent and answers as told.
#pragma once

#include <string>
#include <vector>

#include "app/HelpViewer.h"

namespace pellix {

class RecordingHelpViewer final : public HelpViewer {
 public:
  struct Call {
    const TWinControl* owner;
    std::string helpFile;
    HelpCommand command;
    std::string data;  // the macro; empty for a null data
  };

  bool Help(const TWinControl* owner, const std::string& helpFile, HelpCommand command,
            const char* data) override {
    calls.push_back({owner, helpFile, command, data ? data : ""});
    return succeed;
  }

  std::vector<Call> calls;
  bool succeed = true;
};

}  // namespace pellix
