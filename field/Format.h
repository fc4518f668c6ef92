// The field's display formats and what each one sets up.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/controls/Alignment.h"
#include "platform/runtime/NamedValues.h"
#include <pellix/LocaleSettings.h>

namespace pellix {

// One byte: values above foSocial can be stored but set nothing up.
enum TFormat : std::uint8_t {
  foText,
  foReal,
  foInteger,
  foDollar,
  foPercent,
  foDate,
  foFullDate,
  foTime,
  foMTime,
  foPhone,
  foSocial,
};
inline constexpr Named<TFormat> kFormatNames[] = {
    {"foText", foText},         {"foReal", foReal},       {"foInteger", foInteger},
    {"foDollar", foDollar},     {"foPercent", foPercent}, {"foDate", foDate},
    {"foFullDate", foFullDate}, {"foTime", foTime},       {"foMTime", foMTime},
    {"foPhone", foPhone},       {"foSocial", foSocial}};

// The formats whose text is rendered from Value.
constexpr bool IsNumericFormat(TFormat f) { return f >= foReal && f <= foPercent; }

// The formats whose zero value blanks the text and whose text feeds the
// date and time views. foMTime is masked like them but takes no part.
constexpr bool IsDateTimeFormat(TFormat f) { return f >= foDate && f <= foTime; }

// What applying a format gives the masked edit base and the alignment.
struct FormatLayout {
  std::string_view mask;
  TAlignment alignment;
};

// The layout of `f`, or nothing for a value above foSocial. A date typed
// year first (`order`) gives foFullDate its four-digit year first:
// "!9999/99/99;1; " instead of "!99/99/9999;1; ". foDate's three
// two-digit fields hold any order.
std::optional<FormatLayout> LayoutOf(TFormat f, DateOrder order = DateOrder::MonthFirst);

}  // namespace pellix
