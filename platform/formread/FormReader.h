// Reading a form description into a form: creating its components and applying their stored
// properties.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/controls/Control.h"
#include "platform/formread/ClassRegistry.h"

namespace pellix {

class TCustomForm;

// The root form's published methods, by name.
using HandlerTable = std::map<std::string, TNotifyEvent, std::less<>>;

// The descriptions a program carries, by resource name (a form class's name
// in upper case, as "TFORM1").
class ResourceTable {
 public:
  void Add(std::string name, std::string text);
  // The text of the resource `name` (without regard to case); EResNotFound
  // "Resource <name> not found" when there is none.
  const std::string& Find(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// Reads `text` (the format of docs/form-description.md) into `form`, which
// the description's outermost object stands for. Creates each component by
// its class, owned by the form and with the enclosing object as parent, in
// stored order; applies each stored property in stored order through its
// setter, every object marked as loading first; binds handlers by name;
// then resolves references, scales the layout to the screen and runs the
// after-loading step (Loaded) of the form and then of each component in
// creation order.
//
// Throws EReadError for an unknown class, property, handler or reference or
// a malformed value, its message naming the line; the components created so
// far are destroyed first.
//
//   ClassRegistry classes;   // see ClassRegistry
//   HandlerTable handlers{{"bOkClick", [this](TComponent&) { Close(); }}};
//   ReadForm(text, *this, classes, handlers);
void ReadForm(std::string_view text, TCustomForm& form, const ClassRegistry& classes,
              const HandlerTable& handlers);

// Reads the description stored under `className` in upper case: a form of
// class "TForm1" reads "TFORM1". EResNotFound "Resource TForm1 not found"
// when there is none.
void ReadFormResource(const ResourceTable& resources, std::string_view className, TCustomForm& form,
                      const ClassRegistry& classes, const HandlerTable& handlers);

// The density rule, run by ReadForm once everything is read: on a screen of
// another density than the form's stored PixelsPerInch, the form's font is
// first rescaled to the screen; then, if its text height differs from the
// stored TextHeight (when one is stored), every position and size of the
// form and of its controls, and the pixel height of each font that does not
// follow its parent, is scaled by (new text height / stored text height).
void ScaleToScreen(TCustomForm& form);

}  // namespace pellix
