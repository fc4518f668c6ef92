// Powers of a number in a table built at compile time, for the number readers and writers.
#pragma once

#include <array>
#include <cstddef>

namespace pellix {

// base^0 .. base^(N - 1), each exact as far as T holds it.
template <typename T, std::size_t N>
constexpr std::array<T, N> PowersOf(T base) {
  std::array<T, N> table{};
  T power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= base;
  }
  return table;
}

}  // namespace pellix
