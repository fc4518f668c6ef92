// The help call: a viewer taking commands for a help file, and the program's help request.
#include "app/HelpViewer.h"

#include <cstdio>

namespace pellix {

bool RequestHelpTopic(HelpViewer& viewer, const TWinControl* owner, const std::string& helpFile,
                      std::string_view topic) {
  if (!viewer.Help(owner, helpFile, HELP_CONTENTS, nullptr)) return false;
  char macro[256];
  const int length = std::snprintf(macro, sizeof macro, "JumpID(\"\",\"%.*s\")",
                                   static_cast<int>(topic.size()), topic.data());
  // A cut macro would name another topic, or none.
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof macro) return false;
  return viewer.Help(owner, helpFile, HELP_COMMAND, macro);
}

}  // namespace pellix
