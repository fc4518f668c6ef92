// The stored properties of TPellix and its registration for reading forms.
#include "field/PellixProperties.h"

#include "field/Pellix.h"
#include "platform/formread/StandardClasses.h"

namespace pellix {
namespace {

// The conventions a form description's dates are written in, whoever reads
// it: the default settings' month, day and year with "/" ("02/03/97").
const SharedLocale& DescriptionDates() {
  static const SharedLocale written{LocaleSettings{}};
  return written;
}

}  // namespace

PropertyTable PellixProperties() {
  PropertyTable t;
  AddEditProperties(t);
  using P = TPellix;
  using V = const FormValue&;
  AddProperty<P>(t, "Alignment", [](P& p, V v) { p.SetAlignment(v.AsEnum(kAlignmentNames)); });
  AddProperty<P>(t, "Format", [](P& p, V v) { p.SetFormat(v.AsEnum(kFormatNames)); });
  AddProperty<P>(t, "Value", [](P& p, V v) { p.SetValue(v.AsExtended()); });
  AddProperty<P>(t, "MinValue", [](P& p, V v) { p.SetMinValue(v.AsExtended()); });
  AddProperty<P>(t, "MaxValue", [](P& p, V v) { p.SetMaxValue(v.AsExtended()); });
  AddProperty<P>(t, "RoundValue", [](P& p, V v) { p.SetRoundValue(v.AsBool()); });
  AddProperty<P>(t, "Decimals", [](P& p, V v) { p.SetDecimals(v.AsInt16()); });
  AddProperty<P>(t, "Digits", [](P& p, V v) { p.SetDigits(v.AsInt16()); });
  AddProperty<P>(t, "ShowZero", [](P& p, V v) { p.SetShowZero(v.AsBool()); });
  AddProperty<P>(t, "ShowGray", [](P& p, V v) { p.SetShowGray(v.AsBool()); });
  AddProperty<P>(t, "Epoch", [](P& p, V v) { p.SetEpoch(v.AsInt16()); });
  // A stored date is the same day for a user whose settings order or count
  // its numbers otherwise.
  AddProperty<P>(t, "Text",
                 [](P& p, V v) { p.SetTextWrittenIn(v.AsString(), DescriptionDates()); });
  return t;
}

void RegisterPellix(ClassRegistry& classes) {
  // The factory passes the owner to the constructor, so the new field has one before any property
  // is read.
  classes.Register("TPellix", PellixProperties(),
                   [](TComponent& owner) -> TComponent* { return new TPellix(&owner); });
}

}  // namespace pellix
