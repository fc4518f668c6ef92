// Reads a fuzzer's bytes as a stream of choices, numbers and texts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace pellix {

// Once the bytes run out every read gives zeros, so any input is a whole
// program of choices and a short input simply ends in the first ones.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // A choice among `count` alternatives.
  std::size_t Pick(std::size_t count) { return count == 0 ? 0 : Byte() % count; }

  template <typename T>
  T Raw() {
    // Copied at once: GCC 12 at -O3 misjudges a byte loop into this array
    // as writing past it (-Wstringop-overflow).
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t take = std::min(sizeof(T), size_ - std::min(pos_, size_));
    if (take > 0) std::memcpy(bytes, data_ + pos_, take);
    pos_ += take;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  // A text of at most `maxBytes` bytes, its length chosen by one byte.
  std::string Text(std::size_t maxBytes) {
    const std::size_t n = std::min<std::size_t>(Byte(), maxBytes);
    const std::size_t take = std::min(n, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_) + pos_, take);
    pos_ += take;
    return s;
  }

  // Whatever is left.
  std::string_view Rest() {
    const std::size_t start = std::min(pos_, size_);
    pos_ = size_;
    return {reinterpret_cast<const char*>(data_) + start, size_ - start};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A broken invariant: reported with its context and turned into a crash
// that libFuzzer and the replay both record.
[[noreturn]] inline void FuzzFailure(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %.*s [%.*s]\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void FuzzCheck(bool ok, std::string_view what, std::string_view detail = {}) {
  if (!ok) FuzzFailure(what, detail);
}

}  // namespace pellix
