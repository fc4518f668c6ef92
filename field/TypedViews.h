// The eight typed views of a field's value and text.
#pragma once

#include <cstdint>
#include <string_view>

#include "field/Format.h"
#include "platform/runtime/Real48.h"
#include <pellix/Clock.h>
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// A view whose type cannot hold the value is 0, so is a date or time view of
// a text that is not one, and so is every view of a format that is neither
// numeric nor a date or time format.
struct TypedViews {
  Real48 AsReal;
  float AsSingle = 0;
  double AsDouble = 0;
  std::int8_t AsShortInt = 0;
  std::int16_t AsInteger = 0;
  std::int32_t AsLongint = 0;
  double AsDate = 0;
  double AsTime = 0;

  bool operator==(const TypedViews&) const = default;
};

// The views of `value` and `text` in `format`. The numeric views always
// start from the unrounded value and round ties to even; every bound is
// exclusive. The date view is read from the text; with `epoch` > 0 a date in
// that year or earlier moves one century later, unless the moved date does
// not exist (29 February into a common year), when it stays as read.
// Dates and times are read in `locale`.
TypedViews ComputeViews(Extended value, TFormat format, std::string_view text, std::int16_t epoch,
                        const Clock& clock, const SharedLocale& locale = {});

}  // namespace pellix
