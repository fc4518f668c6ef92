// The stored properties of the platform's classes, and their registration for reading forms.
#include "platform/formread/StandardClasses.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/controls/Bevel.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"

namespace pellix {
namespace {

template <typename C>
void Add(PropertyTable& table, std::string name, std::function<void(C&, const FormValue&)> set) {
  table[std::move(name)] = Setter<C>(std::move(set));
}
template <typename C>
void Add(PropertyTable& table, std::string name,
         std::function<void(C&, const FormValue&, ReadContext&)> set) {
  table[std::move(name)] = Setter<C>(std::move(set));
}

int Int16(const FormValue& v) { return v.AsInt(INT16_MIN, INT16_MAX); }

struct NamedColor {
  std::string_view name;
  TColor color;
};
constexpr NamedColor kColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", RGB(0, 128, 0)},
    {"clOlive", RGB(128, 128, 0)},
    {"clNavy", clNavy},
    {"clPurple", RGB(128, 0, 128)},
    {"clTeal", clTeal},
    {"clGray", RGB(128, 128, 128)},
    {"clSilver", RGB(192, 192, 192)},
    {"clRed", RGB(255, 0, 0)},
    {"clLime", RGB(0, 255, 0)},
    {"clYellow", RGB(255, 255, 0)},
    {"clBlue", RGB(0, 0, 255)},
    {"clFuchsia", RGB(255, 0, 255)},
    {"clAqua", RGB(0, 255, 255)},
    {"clWhite", clWhite},
    {"clScrollBar", -1},
    {"clBackground", -2},
    {"clActiveCaption", -3},
    {"clInactiveCaption", -4},
    {"clMenu", -5},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", -8},
    {"clWindowText", clWindowText},
    {"clCaptionText", -10},
    {"clActiveBorder", -11},
    {"clInactiveBorder", -12},
    {"clAppWorkSpace", -13},
    {"clHighlight", -14},
    {"clHighlightText", -15},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", -18},
    {"clBtnText", -19},
    {"clInactiveCaptionText", -20},
    {"clBtnHighlight", clBtnHighlight},
};

TModalResult ModalResultValue(const FormValue& v) {
  if (v.kind == FormValue::Kind::kInteger) return v.AsInt();
  return v.AsEnum<TModalResult>({{"mrNone", mrNone},
                                 {"mrOk", mrOk},
                                 {"mrCancel", 2},
                                 {"mrAbort", 3},
                                 {"mrRetry", 4},
                                 {"mrIgnore", 5},
                                 {"mrYes", 6},
                                 {"mrNo", 7},
                                 {"mrAll", 8}});
}

void AddBounds(PropertyTable& t) {
  Add<TControl>(t, "Left", [](TControl& c, const FormValue& v) { c.SetLeft(v.AsInt()); });
  Add<TControl>(t, "Top", [](TControl& c, const FormValue& v) { c.SetTop(v.AsInt()); });
  Add<TControl>(t, "Width", [](TControl& c, const FormValue& v) { c.SetWidth(v.AsInt()); });
  Add<TControl>(t, "Height", [](TControl& c, const FormValue& v) { c.SetHeight(v.AsInt()); });
}

void AddHints(PropertyTable& t) {
  Add<TControl>(t, "Visible", [](TControl& c, const FormValue& v) { c.SetVisible(v.AsBool()); });
  Add<TControl>(t, "ShowHint", [](TControl& c, const FormValue& v) { c.SetShowHint(v.AsBool()); });
  Add<TControl>(t, "ParentShowHint",
                [](TControl& c, const FormValue& v) { c.SetParentShowHint(v.AsBool()); });
}

void AddFont(PropertyTable& t) {
  Add<TControl>(t, "Font.Color",
                [](TControl& c, const FormValue& v) { c.Font().SetColor(ColorValue(v)); });
  Add<TControl>(t, "Font.Height",
                [](TControl& c, const FormValue& v) { c.Font().SetHeight(Int16(v)); });
  Add<TControl>(t, "Font.Name",
                [](TControl& c, const FormValue& v) { c.Font().SetName(v.AsString()); });
  Add<TControl>(t, "Font.Size", [](TControl& c, const FormValue& v) { c.Font().SetSize(Int16(v)); });
  Add<TControl>(t, "Font.Style", [](TControl& c, const FormValue& v) {
    c.Font().SetStyle(v.AsFlags<FontStyles>({{"fsBold", fsBold},
                                             {"fsItalic", fsItalic},
                                             {"fsUnderline", fsUnderline},
                                             {"fsStrikeOut", fsStrikeOut}}));
  });
}

void AddNotify(PropertyTable& t, std::string name, TNotifyEvent TControl::*event) {
  Add<TControl>(t, std::move(name), [event](TControl& c, const FormValue& v, ReadContext& context) {
    c.*event = context.Handler(v);
  });
}

}  // namespace

TColor ColorValue(const FormValue& value) {
  if (value.kind == FormValue::Kind::kInteger) return value.AsInt();
  const std::string& name = value.AsIdentifier();
  for (const NamedColor& named : kColors) {
    if (FormValue::SameName(named.name, name)) return named.color;
  }
  ThrowReadError(value.line, "Invalid property value '" + name + "'");
}

void AddControlProperties(PropertyTable& t) {
  AddBounds(t);
  AddHints(t);
  AddFont(t);
  Add<TControl>(t, "Enabled", [](TControl& c, const FormValue& v) { c.SetEnabled(v.AsBool()); });
  Add<TControl>(t, "Color", [](TControl& c, const FormValue& v) { c.SetColor(ColorValue(v)); });
  Add<TControl>(t, "ParentColor",
                [](TControl& c, const FormValue& v) { c.SetParentColor(v.AsBool()); });
  Add<TControl>(t, "Ctl3D", [](TControl& c, const FormValue& v) { c.SetCtl3D(v.AsBool()); });
  Add<TControl>(t, "ParentCtl3D",
                [](TControl& c, const FormValue& v) { c.SetParentCtl3D(v.AsBool()); });
  Add<TControl>(t, "ParentFont",
                [](TControl& c, const FormValue& v) { c.SetParentFont(v.AsBool()); });
  Add<TControl>(t, "DragCursor", [](TControl& c, const FormValue& v) {
    c.SetDragCursor(v.kind == FormValue::Kind::kInteger
                        ? static_cast<TCursor>(Int16(v))
                        : v.AsEnum<TCursor>({{"crDefault", crDefault}, {"crDrag", crDrag}}));
  });
  Add<TControl>(t, "DragMode", [](TControl& c, const FormValue& v) {
    c.SetDragMode(v.AsEnum<TDragMode>({{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}));
  });
  Add<TControl>(t, "PopupMenu", [](TControl& c, const FormValue& v, ReadContext& context) {
    context.Reference(v, [&c](TComponent& menu) { c.SetPopupMenu(&menu); });
  });
  AddNotify(t, "OnClick", &TControl::OnClick);
  AddNotify(t, "OnDblClick", &TControl::OnDblClick);
}

void AddWinControlProperties(PropertyTable& t) {
  AddControlProperties(t);
  Add<TWinControl>(t, "TabOrder",
                   [](TWinControl& c, const FormValue& v) { c.SetTabOrder(Int16(v)); });
  Add<TWinControl>(t, "TabStop",
                   [](TWinControl& c, const FormValue& v) { c.SetTabStop(v.AsBool()); });
  Add<TWinControl>(t, "OnEnter", [](TWinControl& c, const FormValue& v, ReadContext& context) {
    c.OnEnter = context.Handler(v);
  });
  Add<TWinControl>(t, "OnExit", [](TWinControl& c, const FormValue& v, ReadContext& context) {
    c.OnExit = context.Handler(v);
  });
}

PropertyTable FormProperties() {
  PropertyTable t;
  AddBounds(t);
  AddHints(t);
  AddFont(t);
  Add<TControl>(t, "Enabled", [](TControl& c, const FormValue& v) { c.SetEnabled(v.AsBool()); });
  Add<TControl>(t, "Color", [](TControl& c, const FormValue& v) { c.SetColor(ColorValue(v)); });
  Add<TControl>(t, "Ctl3D", [](TControl& c, const FormValue& v) { c.SetCtl3D(v.AsBool()); });
  AddNotify(t, "OnClick", &TControl::OnClick);
  AddNotify(t, "OnDblClick", &TControl::OnDblClick);
  Add<TCustomForm>(t, "ActiveControl",
                   [](TCustomForm& form, const FormValue& v, ReadContext& context) {
                     context.Reference(v, [&form, line = v.line](TComponent& target) {
                       auto* control = dynamic_cast<TWinControl*>(&target);
                       if (!control || control == &form) {
                         ThrowReadError(line, target.Name() + " cannot take the focus");
                       }
                       form.SetActiveControl(control);
                     });
                   });
  Add<TCustomForm>(t, "BorderIcons", [](TCustomForm& form, const FormValue& v) {
    form.SetBorderIcons(v.AsFlags<TBorderIcons>(
        {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}}));
  });
  Add<TCustomForm>(t, "BorderStyle", [](TCustomForm& form, const FormValue& v) {
    form.SetBorderStyle(v.AsEnum<TFormBorderStyle>(
        {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}}));
  });
  Add<TCustomForm>(t, "Caption",
                   [](TCustomForm& form, const FormValue& v) { form.SetCaption(v.AsString()); });
  Add<TCustomForm>(t, "ClientHeight",
                   [](TCustomForm& form, const FormValue& v) { form.SetClientHeight(v.AsInt()); });
  Add<TCustomForm>(t, "ClientWidth",
                   [](TCustomForm& form, const FormValue& v) { form.SetClientWidth(v.AsInt()); });
  Add<TCustomForm>(t, "PixelsPerInch", [](TCustomForm& form, const FormValue& v) {
    form.SetPixelsPerInch(v.AsInt(1, INT16_MAX));
  });
  Add<TCustomForm>(t, "TextHeight", [](TCustomForm& form, const FormValue& v) {
    form.SetTextHeight(v.AsInt(0, INT16_MAX));
  });
  Add<TCustomForm>(t, "Position", [](TCustomForm& form, const FormValue& v) {
    form.SetPosition(v.AsEnum<TPosition>({{"poDesigned", poDesigned},
                                          {"poDefault", poDefault},
                                          {"poDefaultPosOnly", poDefaultPosOnly},
                                          {"poDefaultSizeOnly", poDefaultSizeOnly},
                                          {"poScreenCenter", poScreenCenter}}));
  });
  return t;
}

PropertyTable LabelProperties() {
  PropertyTable t;
  AddControlProperties(t);
  Add<TLabel>(t, "Caption", [](TLabel& l, const FormValue& v) { l.SetCaption(v.AsString()); });
  Add<TLabel>(t, "AutoSize", [](TLabel& l, const FormValue& v) { l.SetAutoSize(v.AsBool()); });
  Add<TLabel>(t, "Alignment", [](TLabel& l, const FormValue& v) {
    l.SetAlignment(v.AsEnum<TAlignment>(
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
  });
  Add<TLabel>(t, "ShowAccelChar",
              [](TLabel& l, const FormValue& v) { l.SetShowAccelChar(v.AsBool()); });
  return t;
}

PropertyTable BevelProperties() {
  PropertyTable t;
  AddBounds(t);
  AddHints(t);
  Add<TBevel>(t, "Shape", [](TBevel& b, const FormValue& v) {
    b.SetShape(v.AsEnum<TBevelShape>({{"bsBox", bsBox},
                                      {"bsFrame", bsFrame},
                                      {"bsTopLine", bsTopLine},
                                      {"bsBottomLine", bsBottomLine},
                                      {"bsLeftLine", bsLeftLine},
                                      {"bsRightLine", bsRightLine}}));
  });
  Add<TBevel>(t, "Style", [](TBevel& b, const FormValue& v) {
    b.SetStyle(v.AsEnum<TBevelStyle>({{"bsLowered", bsLowered}, {"bsRaised", bsRaised}}));
  });
  return t;
}

PropertyTable BitBtnProperties() {
  PropertyTable t;
  AddWinControlProperties(t);
  Add<TBitBtn>(t, "Caption", [](TBitBtn& b, const FormValue& v) { b.SetCaption(v.AsString()); });
  Add<TBitBtn>(t, "Kind", [](TBitBtn& b, const FormValue& v) {
    b.SetKind(v.AsEnum<TBitBtnKind>({{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkHelp", bkHelp}}));
  });
  Add<TBitBtn>(t, "Default", [](TBitBtn& b, const FormValue& v) { b.SetDefault(v.AsBool()); });
  Add<TBitBtn>(t, "ModalResult",
               [](TBitBtn& b, const FormValue& v) { b.SetModalResult(ModalResultValue(v)); });
  return t;
}

void RegisterStandardClasses(ClassRegistry& classes) {
  classes.Register("TForm", FormProperties());
  classes.Register("TLabel", LabelProperties(),
                   [](TComponent& owner) -> TComponent* { return new TLabel(&owner); });
  classes.Register("TBevel", BevelProperties(),
                   [](TComponent& owner) -> TComponent* { return new TBevel(&owner); });
  classes.Register("TBitBtn", BitBtnProperties(),
                   [](TComponent& owner) -> TComponent* { return new TBitBtn(&owner); });
}

}  // namespace pellix
