// Horizontal placement of a control's text.
#pragma once

#include <cstdint>

#include "platform/runtime/NamedValues.h"

namespace pellix {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr Named<TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace pellix
