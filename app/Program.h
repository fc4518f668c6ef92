// The program's start-up sequence, its message loop and its exit code.
#pragma once

#include <string>

#include "app/HelpViewer.h"
#include "platform/formread/FormReader.h"
#include "platform/qt/QtApplication.h"

namespace pellix {

// Runs once the platform and the locale settings are in place: titles the
// application after `programPath`, sets the help file beside it, creates
// Form1 from `resources` and runs the message loop until the form closes
// (exit code 0). An error while Form1 is made is shown in the platform's
// error box and gives exit code 1, with Form1 null. Form1 is null again
// when this returns.
int RunProgram(QtApplication& platform, const ResourceTable& resources, HelpViewer& help,
               const std::string& programPath);

}  // namespace pellix
