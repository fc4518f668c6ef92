// The resources the program carries: its form descriptions by name.
#include "app/ProgramResources.h"

#include <string>

namespace pellix {

const ResourceTable& ProgramResources() {
  static const ResourceTable resources = [] {
    ResourceTable table;
    table.Add("TFORM1", std::string(kTForm1Description));
    return table;
  }();
  return resources;
}

}  // namespace pellix
