// Components: ownership, names and the after-loading step.
#include "platform/controls/Component.h"

#include <algorithm>

namespace pellix {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::TComponent(const Services& services) : services_(&services) {}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) std::erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it =
      std::ranges::find_if(components_, [&](TComponent* c) { return SameName(c->name_, name); });
  return it == components_.end() ? nullptr : *it;
}

const Services* TComponent::FindServices() const {
  for (const TComponent* c = this; c; c = c->owner_) {
    if (c->services_) return c->services_;
  }
  return nullptr;
}

void TComponent::Loaded() { loading_ = false; }

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Out of the list first, so that its destructor finds nothing to
    // remove; it still knows its owner, and so its services, meanwhile.
    TComponent* last = components_.back();
    components_.pop_back();
    last->BeforeDestruction();
    delete last;
  }
}

}  // namespace pellix
