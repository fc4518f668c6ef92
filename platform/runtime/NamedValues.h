// The names a stored description gives the values of an enumeration or a flag set.
#pragma once

#include <string_view>

namespace pellix {

// One entry of a name table; each enumeration keeps its table beside it, as in
//   inline constexpr Named<TAlignment> kAlignmentNames[] = {{"taLeftJustify", taLeftJustify}, ...};
template <typename E>
struct Named {
  std::string_view name;
  E value;
};

}  // namespace pellix
