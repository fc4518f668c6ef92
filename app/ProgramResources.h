// The resources the program carries: its form descriptions by name.
#pragma once

#include <string_view>

#include "platform/formread/FormReader.h"

namespace pellix {

// The text of Unit1.form, compiled in at build time.
extern const std::string_view kTForm1Description;

// "TFORM1": the description of TForm1.
const ResourceTable& ProgramResources();

}  // namespace pellix
