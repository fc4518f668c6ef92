// TBevel: a sunken or raised box, frame or line painted by its parent.
#pragma once

#include <cstdint>

#include "platform/controls/Control.h"
#include "platform/runtime/NamedValues.h"

namespace pellix {

enum TBevelShape : std::uint8_t {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine
};
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
inline constexpr Named<TBevelShape> kBevelShapeNames[] = {
    {"bsBox", bsBox},           {"bsFrame", bsFrame},
    {"bsTopLine", bsTopLine},   {"bsBottomLine", bsBottomLine},
    {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine}};
inline constexpr Named<TBevelStyle> kBevelStyleNames[] = {{"bsLowered", bsLowered},
                                                          {"bsRaised", bsRaised}};

// Lowered, the edges facing up and left are drawn in the button shadow
// colour and those facing down and right in the highlight; raised, the
// other way round.
class TBevel : public TControl {
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle style);

  void Paint(Canvas& canvas) override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

}  // namespace pellix
