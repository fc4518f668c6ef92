// The help call: a viewer taking commands for a help file, and the program's help request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellix {

class TWinControl;

using HelpCommand = std::uint16_t;
// Show the help file's contents topic; data 0.
inline constexpr HelpCommand HELP_CONTENTS = 0x0003;
// Run the help macro whose zero-terminated text the data points to.
inline constexpr HelpCommand HELP_COMMAND = 0x0102;

// A help viewer: a separate program that outlives the caller. True when the
// viewer took the command; what it cannot show (a missing file or topic) it
// reports itself.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // `data` is 0 for HELP_CONTENTS and the macro text for HELP_COMMAND.
  virtual bool Help(const TWinControl* owner, const std::string& helpFile, HelpCommand command,
                    const char* data) = 0;
};

// Opens `helpFile` at its contents, and only then jumps to the topic whose
// context string is `topic` with the macro JumpID("","<topic>"), built in a
// buffer of 256 characters. True when both commands were taken. A macro
// that would not fit is not sent, so the request fails after the contents.
//
//   RequestHelpTopic(viewer, &form, "/opt/pellix/help/PELLIX.HLP", "Contents");
bool RequestHelpTopic(HelpViewer& viewer, const TWinControl* owner, const std::string& helpFile,
                      std::string_view topic);

}  // namespace pellix
