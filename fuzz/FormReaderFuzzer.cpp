// Fuzzes the form-description reader: it either builds the form or raises one of our errors having
// freed what it built; a built field's text is a short string that fits its mask.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "field/Pellix.h"
#include "field/PellixProperties.h"
#include "platform/controls/Form.h"
#include "platform/edit/EditMask.h"
#include "platform/formread/ClassRegistry.h"
#include "platform/formread/FormReader.h"
#include "platform/formread/StandardClasses.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/TestServices.h"
#include <pellix/Errors.h>

namespace {

using namespace pellix;

void CheckFields(const TCustomForm& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const auto* field = dynamic_cast<const TPellix*>(form.Components(i));
    if (!field) continue;
    const std::string text = field->Text();
    FuzzCheck(CharCount(text) <= kShortStringMax, "a field's text is over 255 characters", text);
    if (field->IsMasked())
      FuzzCheck(EditMask(field->EditMask()).Conforms(ToUtf32(text)),
                "a masked field's text does not fit its mask", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TestServices services(false);
  TComponent root(services.Get());
  auto* form = new TForm(&root);

  ClassRegistry classes;
  RegisterStandardClasses(classes);
  RegisterPellix(classes);
  classes.Register("TForm1", FormProperties());
  const HandlerTable handlers{{"bOkClick", [](TComponent&) {}}, {"bHelpClick", [](TComponent&) {}}};
  try {
    ReadForm(text, *form, classes, handlers);
  } catch (const Exception&) {
    // Any other exception escapes and fails the run.
    FuzzCheck(form->ComponentCount() == 0, "a failed read left components behind");
    return 0;
  }
  CheckFields(*form);
  return 0;
}
