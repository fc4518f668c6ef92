// Horizontal placement of a control's text.
#pragma once

#include <cstdint>

namespace pellix {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

}  // namespace pellix
