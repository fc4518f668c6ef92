// Computing the typed views from a field's value and text.
#include "field/TypedViews.h"

#include "platform/runtime/ExtendedMath.h"
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>

namespace pellix {
namespace {

// The exclusive bounds keep every rounded value inside its type, so the
// narrowing below never overflows.
bool Within(Extended value, Extended low, Extended high) { return low < value && value < high; }

double CenturyStep(double date, std::int16_t epoch) {
  std::uint16_t y, m, d;
  DecodeDay(date, y, m, d);
  if (y <= epoch) y = static_cast<std::uint16_t>(y + 100);
  double moved = date;
  return DayNumber(y, m, d, moved) ? moved : date;
}

}  // namespace

TypedViews ComputeViews(Extended value, TFormat format, std::string_view text, std::int16_t epoch,
                        const Clock& clock, const SharedLocale& locale) {
  TypedViews views;
  if (!IsNumericFormat(format) && !IsDateTimeFormat(format)) return views;

  // The narrower integers' bounds lie inside the wider ones', so one
  // rounding serves all three.
  if (Within(value, -2147483647.0L, 2147483647.0L)) {
    const std::int32_t rounded = RoundToInt32(value);
    views.AsLongint = rounded;
    if (Within(value, -32768, 32767)) views.AsInteger = static_cast<std::int16_t>(rounded);
    if (Within(value, -128, 127)) views.AsShortInt = static_cast<std::int8_t>(rounded);
  }
  if (Within(value, -1.7e38L, 1.7e38L)) views.AsReal = Real48::FromExtended(value);
  if (Within(value, -3.4e38L, 3.4e38L)) views.AsSingle = static_cast<float>(value);
  if (Within(value, -1.7e308L, 1.7e308L)) views.AsDouble = static_cast<double>(value);

  views.AsDate = DateFromText(text, clock, locale);
  if (epoch > 0) views.AsDate = CenturyStep(views.AsDate, epoch);
  views.AsTime = TimeFromText(text, locale);
  return views;
}

}  // namespace pellix
