// A bounded store of values made from their keys, which lets go of the one used longest ago.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace pellix {

// Past its limit the entry used longest ago goes, so a window showing more
// entries than the limit makes again only those it has not shown for the
// longest, where emptying the store would make them all again.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LeastRecentlyUsed {
 public:
  explicit LeastRecentlyUsed(std::size_t limit) : limit_(limit) {}

  // The value kept for `key`, else `make()`'s, kept in its place; either way
  // the most recently used. The reference holds until the next call makes a
  // new value.
  template <typename Make>
  Value& Get(const Key& key, const Make& make) {
    if (const auto it = index_.find(key); it != index_.end()) {
      used_.splice(used_.begin(), used_, it->second);
      return it->second->second;
    }
    if (index_.size() >= limit_) {
      index_.erase(used_.back().first);
      used_.pop_back();
    }
    used_.emplace_front(key, make());
    index_.emplace(key, used_.begin());
    return used_.front().second;
  }

  void Clear() {
    index_.clear();
    used_.clear();
  }

 private:
  using Entry = std::pair<Key, Value>;
  std::size_t limit_;
  // Most recently used first.
  std::list<Entry> used_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace pellix
