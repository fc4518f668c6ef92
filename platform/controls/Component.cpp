// Components: ownership, names and the after-loading step.
#include "platform/controls/Component.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace pellix {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t TComponent::NameHash::operator()(std::string_view name) const {
  // FNV-1a over the lower-cased bytes: names are short, and a hash of a
  // folded copy would cost an allocation per lookup.
  // The 64-bit constants on every machine, folded to the size's width.
  std::uint64_t hash = 14695981039346656037u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(Lower(c));
    hash *= 1099511628211u;
  }
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool TComponent::SameName::operator()(std::string_view a, std::string_view b) const {
  return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) {
    owner_->components_.push_back(this);
    listed_ = true;
  }
}

TComponent::TComponent(const Services& services) : services_(&services) {}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ && listed_) {
    owner_->UnindexName(*this);
    // Components mostly go last first: look from the end.
    auto& siblings = owner_->components_;
    siblings.erase(std::next(std::ranges::find(siblings.rbegin(), siblings.rend(), this)).base());
  }
}

void TComponent::SetName(const std::string& name) {
  if (owner_ && listed_) owner_->UnindexName(*this);
  name_ = name;
  if (owner_ && listed_) owner_->IndexName(*this);
}

void TComponent::IndexName(TComponent& component) {
  if (!component.name_.empty()) names_.emplace(component.name_, &component);
}

void TComponent::UnindexName(TComponent& component) {
  auto [it, end] = names_.equal_range(component.name_);
  for (; it != end; ++it) {
    if (it->second == &component) {
      names_.erase(it);
      return;
    }
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto [first, end] = names_.equal_range(name);
  if (first == end) return nullptr;
  if (std::next(first) == end) return first->second;
  // Only names set directly repeat: the first created is the first listed.
  return *std::ranges::find_if(components_, [&, first = first, end = end](TComponent* c) {
    return std::any_of(first, end, [c](const auto& entry) { return entry.second == c; });
  });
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
    // Out of the list and the index first, so that its destructor finds
    // nothing to remove; it still knows its owner, and so its services,
    // meanwhile.
    TComponent* last = components_.back();
    components_.pop_back();
    last->listed_ = false;
    UnindexName(*last);
    last->BeforeDestruction();
    delete last;
  }
}

}  // namespace pellix
