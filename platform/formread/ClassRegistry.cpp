// The classes a form description may name: how to create each and how to apply its stored
// properties.
#include "platform/formread/ClassRegistry.h"

#include <utility>

namespace pellix {

// Keeps the registered classes in a map and finds classes and properties by walking their tables,
// because the maps' own ordering tells upper from lower case while a description does not.
void ClassRegistry::Register(std::string className, PropertyTable properties,
                             ComponentFactory factory) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (FormValue::SameName(it->first, className)) {
      entries_.erase(it);
      break;
    }
  }
  // The key is a copy, since className itself is moved into the entry.
  std::string key = className;
  entries_[std::move(key)] = Entry{std::move(className), std::move(factory), std::move(properties)};
}

const ClassRegistry::Entry* ClassRegistry::Find(std::string_view className) const {
  for (const auto& [name, entry] : entries_) {
    if (FormValue::SameName(name, className)) return &entry;
  }
  return nullptr;
}

const PropertySetter* FindProperty(const PropertyTable& table, std::string_view name) {
  // The exact spelling is tried first; only another one, as "caption" for "Caption", costs the
  // walk.
  if (auto it = table.find(name); it != table.end()) return &it->second;
  for (const auto& [candidate, setter] : table) {
    if (FormValue::SameName(candidate, name)) return &setter;
  }
  return nullptr;
}

}  // namespace pellix
