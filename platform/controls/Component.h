// Components: ownership, names and the after-loading step.
#pragma once

#include <string>
#include <string_view>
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
  // case as names are; null when there is none.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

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
  TComponent* owner_ = nullptr;
  const Services* services_ = nullptr;
  std::vector<TComponent*> components_;
  std::string name_;
  bool loading_ = false;
};

}  // namespace pellix
