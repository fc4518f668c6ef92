// The classes a form description may name: how to create each and how to apply its stored
// properties.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/controls/Control.h"
#include "platform/formread/FormValue.h"

namespace pellix {

// What a property setter may ask of the reading in progress.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // The root form's published method of that name; EReadError when there is
  // none.
  virtual TNotifyEvent Handler(const FormValue& name) const = 0;
  // `assign` runs with the form's component of that name (the form itself
  // for its own name) once the whole description has been read, so a
  // reference may name a component stored later; EReadError then when there
  // is none.
  virtual void Reference(const FormValue& name, std::function<void(TComponent&)> assign) = 0;
};

// Applies one stored value to a component through the class's own setter.
using PropertySetter =
    std::function<void(TComponent& component, const FormValue& value, ReadContext& context)>;
// Property name (dotted for a part, as "Font.Name") to setter; names are
// looked up without regard to ASCII case.
using PropertyTable = std::map<std::string, PropertySetter, std::less<>>;
// Makes a component owned by `owner`.
using ComponentFactory = std::function<TComponent*(TComponent& owner)>;

// A setter for class C from a function of the component as C; the reader
// only calls it on components made by the factory of the same entry.
template <typename C>
PropertySetter Setter(std::function<void(C&, const FormValue&, ReadContext&)> set) {
  return
      [set = std::move(set)](TComponent& component, const FormValue& value, ReadContext& context) {
        set(static_cast<C&>(component), value, context);
      };
}
// The same for a setter that needs nothing but the value.
template <typename C>
PropertySetter Setter(std::function<void(C&, const FormValue&)> set) {
  return [set = std::move(set)](TComponent& component, const FormValue& value, ReadContext&) {
    set(static_cast<C&>(component), value);
  };
}

// Builds a class's table: `table[name]` applies `set` to the component as C.
//   AddProperty<TLabel>(t, "Caption", [](TLabel& l, const FormValue& v) {
//   l.SetCaption(v.AsString()); });
template <typename C>
void AddProperty(PropertyTable& table, std::string name,
                 std::function<void(C&, const FormValue&)> set) {
  table[std::move(name)] = Setter<C>(std::move(set));
}
template <typename C>
void AddProperty(PropertyTable& table, std::string name,
                 std::function<void(C&, const FormValue&, ReadContext&)> set) {
  table[std::move(name)] = Setter<C>(std::move(set));
}

// Passed to the reader; there is no registry of its own anywhere.
//
//   ClassRegistry classes;
//   RegisterStandardClasses(classes);   // TLabel, TBevel, TBitBtn
//   RegisterPellix(classes);            // TPellix, from field/
//   classes.Register("TForm1", FormProperties());   // the root: no factory
class ClassRegistry {
 public:
  struct Entry {
    std::string name;
    // Empty for a class that only serves as the root.
    ComponentFactory factory;
    PropertyTable properties;
  };

  // A second registration of a name replaces the first.
  void Register(std::string className, PropertyTable properties, ComponentFactory factory = {});
  // Null when the class is not registered.
  const Entry* Find(std::string_view className) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

// The setter for `name` in `table`, without regard to case; null when none.
const PropertySetter* FindProperty(const PropertyTable& table, std::string_view name);

}  // namespace pellix
