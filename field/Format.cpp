// The mask and alignment each display format sets up.
#include "field/Format.h"

#include <array>

namespace pellix {
namespace {

constexpr std::array<FormatLayout, foSocial + 1> kLayouts{{
    {"", taLeftJustify},                          // foText
    {"", taRightJustify},                         // foReal
    {"", taRightJustify},                         // foInteger
    {"", taRightJustify},                         // foDollar
    {"", taRightJustify},                         // foPercent
    {"!99/99/99;1; ", taLeftJustify},             // foDate
    {"!99/99/9999;1; ", taLeftJustify},           // foFullDate
    {"!99:99l;1; ", taLeftJustify},               // foTime
    {"!99:99:99;1; ", taLeftJustify},             // foMTime
    {"!\\(999\\)999\\-9999;1; ", taLeftJustify},  // foPhone
    {"!999\\-99\\-9999;1; ", taLeftJustify},      // foSocial
}};

}  // namespace

std::optional<FormatLayout> LayoutOf(TFormat f, DateOrder order) {
  if (f > foSocial) return std::nullopt;
  const bool yearFirst = order == DateOrder::YearFirst || order == DateOrder::YearDayMonth;
  if (f == foFullDate && yearFirst) return FormatLayout{"!9999/99/99;1; ", taLeftJustify};
  return kLayouts[f];
}

}  // namespace pellix
