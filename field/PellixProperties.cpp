// The stored properties of TPellix and its registration for reading forms.
#include "field/PellixProperties.h"

#include <cstdint>
#include <string>
#include <utility>

#include "field/Pellix.h"
#include "platform/formread/StandardClasses.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

using Set = std::function<void(TPellix&, const FormValue&)>;

void Add(PropertyTable& table, std::string name, Set set) {
  table[std::move(name)] = Setter<TPellix>(std::move(set));
}

std::int16_t Int16(const FormValue& v) {
  return static_cast<std::int16_t>(v.AsInt(INT16_MIN, INT16_MAX));
}

// A character: a string of one, or its code.
char32_t CharValue(const FormValue& v) {
  if (v.kind == FormValue::Kind::kInteger) return static_cast<char32_t>(v.AsInt(0, 0x10FFFF));
  const std::u32string chars = ToUtf32(v.AsString());
  if (chars.size() != 1) ThrowReadError(v.line, "Invalid property value '" + v.text + "'");
  return chars.front();
}

}  // namespace

PropertyTable PellixProperties() {
  PropertyTable t;
  AddWinControlProperties(t);
  Add(t, "Alignment", [](TPellix& p, const FormValue& v) {
    p.SetAlignment(v.AsEnum<TAlignment>(
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
  });
  Add(t, "Format", [](TPellix& p, const FormValue& v) {
    p.SetFormat(v.AsEnum<TFormat>({{"foText", foText},
                                   {"foReal", foReal},
                                   {"foInteger", foInteger},
                                   {"foDollar", foDollar},
                                   {"foPercent", foPercent},
                                   {"foDate", foDate},
                                   {"foFullDate", foFullDate},
                                   {"foTime", foTime},
                                   {"foMTime", foMTime},
                                   {"foPhone", foPhone},
                                   {"foSocial", foSocial}}));
  });
  Add(t, "Value", [](TPellix& p, const FormValue& v) { p.SetValue(v.AsExtended()); });
  Add(t, "MinValue", [](TPellix& p, const FormValue& v) { p.SetMinValue(v.AsExtended()); });
  Add(t, "MaxValue", [](TPellix& p, const FormValue& v) { p.SetMaxValue(v.AsExtended()); });
  Add(t, "RoundValue", [](TPellix& p, const FormValue& v) { p.SetRoundValue(v.AsBool()); });
  Add(t, "Decimals", [](TPellix& p, const FormValue& v) { p.SetDecimals(Int16(v)); });
  Add(t, "Digits", [](TPellix& p, const FormValue& v) { p.SetDigits(Int16(v)); });
  Add(t, "ShowZero", [](TPellix& p, const FormValue& v) { p.SetShowZero(v.AsBool()); });
  Add(t, "ShowGray", [](TPellix& p, const FormValue& v) { p.SetShowGray(v.AsBool()); });
  Add(t, "Epoch", [](TPellix& p, const FormValue& v) { p.SetEpoch(Int16(v)); });
  Add(t, "AutoSelect", [](TPellix& p, const FormValue& v) { p.SetAutoSelect(v.AsBool()); });
  Add(t, "AutoSize", [](TPellix& p, const FormValue& v) { p.SetAutoSize(v.AsBool()); });
  Add(t, "MaxLength", [](TPellix& p, const FormValue& v) { p.SetMaxLength(Int16(v)); });
  Add(t, "Text", [](TPellix& p, const FormValue& v) { p.SetText(v.AsString()); });
  Add(t, "BorderStyle", [](TPellix& p, const FormValue& v) {
    p.SetBorderStyle(v.AsEnum<TBorderStyle>({{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
  });
  Add(t, "CharCase", [](TPellix& p, const FormValue& v) {
    p.SetCharCase(v.AsEnum<TEditCharCase>(
        {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}}));
  });
  Add(t, "PasswordChar", [](TPellix& p, const FormValue& v) { p.SetPasswordChar(CharValue(v)); });
  Add(t, "ReadOnly", [](TPellix& p, const FormValue& v) { p.SetReadOnly(v.AsBool()); });
  t["OnChange"] = Setter<TPellix>(std::function<void(TPellix&, const FormValue&, ReadContext&)>(
      [](TPellix& p, const FormValue& v, ReadContext& context) { p.OnChange = context.Handler(v); }));
  return t;
}

void RegisterPellix(ClassRegistry& classes) {
  classes.Register("TPellix", PellixProperties(),
                   [](TComponent& owner) -> TComponent* { return new TPellix(&owner); });
}

}  // namespace pellix
