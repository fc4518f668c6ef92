// Components: ownership, names and the after-loading step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellix {

class Services;

// A component created with an owner belongs to it: create it with `new`, and
// the owner deletes it. The owner destroys what it owns in reverse order of
// creation, telling each first through BeforeDestruction. A component
// deleted on its own leaves its owner's list.
//
// The services are handed to a root component (the application, or a
// test's root) and every component finds them through its owner (a control
// also through its parent), so nothing reaches them through a global:
//
//   TestServices services;
//   TComponent root(services.Get());
//   auto* form = new TForm(&root);
class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  // A root: owns what is created with it as owner and holds the services.
  explicit TComponent(const Services& services);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const {
    return components_.at(static_cast<std::size_t>(index));
  }
  // The owned component of that name, compared without regard to ASCII
  // case as names are; null when there is none. Of several of one name, the
  // first created. Through an index the owner keeps, so that reading a form
  // of N components costs N lookups, not N scans.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);

  // The services of the nearest root; null when there is none.
  virtual const Services* FindServices() const;

  // Stored properties are being applied: set by whoever applies them, before
  // the first one, and cleared by Loaded.
  bool Loading() const { return loading_; }
  void BeginLoading() { loading_ = true; }
  // Runs once after all stored properties of a form have been applied.
  // Overrides call the base first.
  virtual void Loaded();

  // Runs while the component is still whole, just before its owner deletes
  // it, so that clean-up which calls virtual operations reaches every layer.
  virtual void BeforeDestruction() {}

 protected:
  // Destroys the owned components, last created first.
  void DestroyComponents();

 private:
  // Names hash and compare without regard to ASCII case.
  struct NameHash {
    std::size_t operator()(std::string_view name) const;
  };
  struct SameName {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // Keys view the names the components hold; a component leaves the index
  // before its name changes and when it leaves its owner.
  using NameIndex = std::unordered_multimap<std::string_view, TComponent*, NameHash, SameName>;

  void IndexName(TComponent& component);
  void UnindexName(TComponent& component);

  TComponent* owner_ = nullptr;
  const Services* services_ = nullptr;
  std::vector<TComponent*> components_;
  NameIndex names_;
  std::string name_;
  bool loading_ = false;
  // In the owner's list and index: false once the owner has taken it out to
  // destroy it.
  bool listed_ = false;
};

}  // namespace pellix
