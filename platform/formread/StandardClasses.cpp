// The stored properties of the platform's classes, and their registration for reading forms.
#include "platform/formread/StandardClasses.h"

#include <span>
#include <string>

#include "platform/controls/Bevel.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/CustomEdit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// Builds tables that pair a stored property's name with a function that reads its value and sets
// it on a component, and hands the finished tables to a ClassRegistry. The tables are layered:
// AddOwnControlProperties gathers bounds, hints and font, AddControlProperties adds parent
// following, dragging and the popup menu, AddWinControlProperties adds tab order and focus events,
// and AddEditProperties builds on that. The per-class functions start from the layer that fits and
// add their own entries, so a change to a shared layer reaches the classes built on it.
struct NamedColor {
  std::string_view name;
  TColor color;
};
// ColorValue searches this from the top and takes the first match, so a second entry with the same
// name would never be found. Colours mix RGB values with negative numbers, and both pass through
// as they stand.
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

// A character: a string of one, or its code.
char32_t CharValue(const FormValue& v) {
  // A code is read with the limits 0 and 0x10FFFF, the last Unicode code point, so it fits a
  // char32_t.
  if (v.kind == FormValue::Kind::kInteger) return static_cast<char32_t>(v.AsInt(0, 0x10FFFF));
  // Converted before counting, so that one character outside ASCII counts as one even though its
  // UTF-8 form has several bytes.
  const std::u32string chars = ToUtf32(v.AsString());
  // The empty string is refused here too, which front() below depends on. For example '*' gives
  // U+002A, as the integer 42 does, while 'ab' has size 2 and is an error.
  if (chars.size() != 1) ThrowReadError(v.line, "Invalid property value '" + v.text + "'");
  return chars.front();
}

// An integer is taken without a check against kModalResultNames, so a form may store a result that
// has no name; anything else must be one of those names.
TModalResult ModalResultValue(const FormValue& v) {
  if (v.kind == FormValue::Kind::kInteger) return v.AsInt();
  return v.AsEnum(kModalResultNames);
}

// Kept apart from the font and colour entries because BevelProperties takes the bounds and hints
// without them.
void AddBounds(PropertyTable& t) {
  AddProperty<TControl>(t, "Left", [](TControl& c, const FormValue& v) { c.SetLeft(v.AsInt()); });
  AddProperty<TControl>(t, "Top", [](TControl& c, const FormValue& v) { c.SetTop(v.AsInt()); });
  AddProperty<TControl>(t, "Width", [](TControl& c, const FormValue& v) { c.SetWidth(v.AsInt()); });
  AddProperty<TControl>(t, "Height",
                        [](TControl& c, const FormValue& v) { c.SetHeight(v.AsInt()); });
}

// Shared by AddOwnControlProperties and BevelProperties, so an entry added here reaches forms and
// bevels as well as the other controls.
void AddHints(PropertyTable& t) {
  AddProperty<TControl>(t, "Visible",
                        [](TControl& c, const FormValue& v) { c.SetVisible(v.AsBool()); });
  AddProperty<TControl>(t, "ShowHint",
                        [](TControl& c, const FormValue& v) { c.SetShowHint(v.AsBool()); });
  AddProperty<TControl>(t, "ParentShowHint",
                        [](TControl& c, const FormValue& v) { c.SetParentShowHint(v.AsBool()); });
}

// The dotted names are plain keys of the same flat table: the font has no table of its own, and
// each setter reaches it through the control's Font().
void AddFont(PropertyTable& t) {
  AddProperty<TControl>(t, "Font.Color",
                        [](TControl& c, const FormValue& v) { c.Font().SetColor(ColorValue(v)); });
  AddProperty<TControl>(t, "Font.Height",
                        [](TControl& c, const FormValue& v) { c.Font().SetHeight(v.AsInt16()); });
  AddProperty<TControl>(t, "Font.Name",
                        [](TControl& c, const FormValue& v) { c.Font().SetName(v.AsString()); });
  AddProperty<TControl>(t, "Font.Size",
                        [](TControl& c, const FormValue& v) { c.Font().SetSize(v.AsInt16()); });
  // A style is a set, so it is read as flags and replaces the whole set at once.
  AddProperty<TControl>(t, "Font.Style", [](TControl& c, const FormValue& v) {
    c.Font().SetStyle(v.AsFlags(kFontStyleNames));
  });
}

// The member pointer picks which event to set, so one function serves OnClick and OnDblClick. It
// takes members of TControl only; OnEnter, OnExit and OnChange are set through derived classes and
// have their own lambdas.
void AddNotify(PropertyTable& t, std::string name, TNotifyEvent TControl::*event) {
  AddProperty<TControl>(t, std::move(name),
                        [event](TControl& c, const FormValue& v, ReadContext& context) {
                          // The value names a handler, and the read context turns that name into
                          // something the event can hold.
                          c.*event = context.Handler(v);
                        });
}

}  // namespace

TColor ColorValue(const FormValue& value) {
  // An integer is the colour itself and is not looked up or compared with the table.
  if (value.kind == FormValue::Kind::kInteger) return value.AsInt();
  const std::string& name = value.AsIdentifier();
  for (const NamedColor& named : kColors) {
    // Names are compared by SameName, the reader's own rule for equal names, not by ==.
    if (FormValue::SameName(named.name, name)) return named.color;
  }
  // Reached when no entry matched. The function has no value to return here, so it relies on
  // ThrowReadError not coming back.
  ThrowReadError(value.line, "Invalid property value '" + name + "'");
}

// What a form stores as any control does; a form has no parent to follow.
void AddOwnControlProperties(PropertyTable& t) {
  // These three groups, with the entries below, are what a form and an ordinary control have in
  // common. An entry that depends on a parent belongs in AddControlProperties instead, or forms
  // would accept it.
  AddBounds(t);
  AddHints(t);
  AddFont(t);
  AddProperty<TControl>(t, "Enabled",
                        [](TControl& c, const FormValue& v) { c.SetEnabled(v.AsBool()); });
  AddProperty<TControl>(t, "Color",
                        [](TControl& c, const FormValue& v) { c.SetColor(ColorValue(v)); });
  AddProperty<TControl>(t, "Ctl3D",
                        [](TControl& c, const FormValue& v) { c.SetCtl3D(v.AsBool()); });
  AddNotify(t, "OnClick", &TControl::OnClick);
  AddNotify(t, "OnDblClick", &TControl::OnDblClick);
}

// Goes on from the form's set, so a property moved from here to AddOwnControlProperties becomes
// one a form accepts as well.
void AddControlProperties(PropertyTable& t) {
  AddOwnControlProperties(t);
  AddProperty<TControl>(t, "ParentColor",
                        [](TControl& c, const FormValue& v) { c.SetParentColor(v.AsBool()); });
  AddProperty<TControl>(t, "ParentCtl3D",
                        [](TControl& c, const FormValue& v) { c.SetParentCtl3D(v.AsBool()); });
  AddProperty<TControl>(t, "ParentFont",
                        [](TControl& c, const FormValue& v) { c.SetParentFont(v.AsBool()); });
  AddProperty<TControl>(t, "DragCursor", [](TControl& c, const FormValue& v) {
    // A cursor stored as a number is cast as it is, without being matched to kCursorNames; a name
    // has to be in that table.
    c.SetDragCursor(v.kind == FormValue::Kind::kInteger ? static_cast<TCursor>(v.AsInt16())
                                                        : v.AsEnum(kCursorNames));
  });
  AddProperty<TControl>(t, "DragMode", [](TControl& c, const FormValue& v) {
    c.SetDragMode(v.AsEnum(kDragModeNames));
  });
  AddProperty<TControl>(t, "PopupMenu", [](TControl& c, const FormValue& v, ReadContext& context) {
    // The menu is another component of the form, so the context is given a callback to run with
    // it. The callback holds the control by reference, so the control must still exist when it
    // runs.
    context.Reference(v, [&c](TComponent& menu) { c.SetPopupMenu(&menu); });
  });
}

// The setters from here on take a TWinControl, so this layer is only for classes derived from it.
// A label's table stops at AddControlProperties.
void AddWinControlProperties(PropertyTable& t) {
  AddControlProperties(t);
  AddProperty<TWinControl>(t, "TabOrder",
                           [](TWinControl& c, const FormValue& v) { c.SetTabOrder(v.AsInt16()); });
  AddProperty<TWinControl>(t, "TabStop",
                           [](TWinControl& c, const FormValue& v) { c.SetTabStop(v.AsBool()); });
  AddProperty<TWinControl>(t, "OnEnter",
                           [](TWinControl& c, const FormValue& v, ReadContext& context) {
                             c.OnEnter = context.Handler(v);
                           });
  AddProperty<TWinControl>(t, "OnExit",
                           [](TWinControl& c, const FormValue& v, ReadContext& context) {
                             c.OnExit = context.Handler(v);
                           });
}

// Adds to the caller's table, so a class built on TCustomEdit can call this first and then add its
// own entries.
void AddEditProperties(PropertyTable& t) {
  AddWinControlProperties(t);
  AddProperty<TCustomEdit>(t, "AutoSelect",
                           [](TCustomEdit& e, const FormValue& v) { e.SetAutoSelect(v.AsBool()); });
  AddProperty<TCustomEdit>(t, "AutoSize",
                           [](TCustomEdit& e, const FormValue& v) { e.SetAutoSize(v.AsBool()); });
  AddProperty<TCustomEdit>(t, "MaxLength",
                           [](TCustomEdit& e, const FormValue& v) { e.SetMaxLength(v.AsInt16()); });
  AddProperty<TCustomEdit>(t, "Text",
                           [](TCustomEdit& e, const FormValue& v) { e.SetText(v.AsString()); });
  // Depends on the order of kBorderStyleNames: a name inserted among the first two would change
  // what an edit accepts.
  AddProperty<TCustomEdit>(t, "BorderStyle", [](TCustomEdit& e, const FormValue& v) {
    // An edit's border is one of the first two.
    e.SetBorderStyle(v.AsEnum(std::span<const Named<TBorderStyle>>(kBorderStyleNames).first(2)));
  });
  AddProperty<TCustomEdit>(t, "CharCase", [](TCustomEdit& e, const FormValue& v) {
    e.SetCharCase(v.AsEnum(kCharCaseNames));
  });
  AddProperty<TCustomEdit>(t, "PasswordChar", [](TCustomEdit& e, const FormValue& v) {
    // Accepts both spellings that CharValue knows, a string of one character or a code.
    e.SetPasswordChar(CharValue(v));
  });
  AddProperty<TCustomEdit>(t, "ReadOnly",
                           [](TCustomEdit& e, const FormValue& v) { e.SetReadOnly(v.AsBool()); });
  AddProperty<TCustomEdit>(t, "OnChange",
                           [](TCustomEdit& e, const FormValue& v, ReadContext& context) {
                             e.OnChange = context.Handler(v);
                           });
}

// Starts from AddOwnControlProperties, not from the windowed control's layer, so TabOrder,
// TabStop, PopupMenu, DragMode and the Parent entries of that layer are not in a form's table.
PropertyTable FormProperties() {
  PropertyTable t;
  AddOwnControlProperties(t);
  AddProperty<TCustomForm>(t, "ActiveControl",
                           [](TCustomForm& form, const FormValue& v, ReadContext& context) {
                             // The callback keeps its own copy of the line number, so an error
                             // raised later can still name the line without needing the value.
                             context.Reference(v, [&form, line = v.line](TComponent& target) {
                               auto* control = dynamic_cast<TWinControl*>(&target);
                               // The cast gives null for a component that is no windowed control.
                               // The form is itself a TWinControl and would pass the cast, so it
                               // is refused separately.
                               if (!control || control == &form) {
                                 ThrowReadError(line, target.Name() + " cannot take the focus");
                               }
                               form.SetActiveControl(control);
                             });
                           });
  AddProperty<TCustomForm>(t, "BorderIcons", [](TCustomForm& form, const FormValue& v) {
    form.SetBorderIcons(v.AsFlags(kBorderIconNames));
  });
  AddProperty<TCustomForm>(t, "BorderStyle", [](TCustomForm& form, const FormValue& v) {
    // Takes the whole of kBorderStyleNames, where an edit takes only its first two.
    form.SetBorderStyle(v.AsEnum(kBorderStyleNames));
  });
  AddProperty<TCustomForm>(
      t, "Caption", [](TCustomForm& form, const FormValue& v) { form.SetCaption(v.AsString()); });
  AddProperty<TCustomForm>(t, "ClientHeight", [](TCustomForm& form, const FormValue& v) {
    form.SetClientHeight(v.AsInt());
  });
  AddProperty<TCustomForm>(t, "ClientWidth", [](TCustomForm& form, const FormValue& v) {
    form.SetClientWidth(v.AsInt());
  });
  AddProperty<TCustomForm>(t, "PixelsPerInch", [](TCustomForm& form, const FormValue& v) {
    // Zero lies outside the limits, 1 to 32767, while TextHeight below allows it.
    form.SetPixelsPerInch(v.AsInt(1, INT16_MAX));
  });
  AddProperty<TCustomForm>(t, "TextHeight", [](TCustomForm& form, const FormValue& v) {
    form.SetTextHeight(v.AsInt(0, INT16_MAX));
  });
  AddProperty<TCustomForm>(t, "Position", [](TCustomForm& form, const FormValue& v) {
    form.SetPosition(v.AsEnum(kPositionNames));
  });
  return t;
}

PropertyTable LabelProperties() {
  PropertyTable t;
  AddControlProperties(t);
  AddProperty<TLabel>(t, "Caption",
                      [](TLabel& l, const FormValue& v) { l.SetCaption(v.AsString()); });
  AddProperty<TLabel>(t, "AutoSize",
                      [](TLabel& l, const FormValue& v) { l.SetAutoSize(v.AsBool()); });
  AddProperty<TLabel>(t, "Alignment", [](TLabel& l, const FormValue& v) {
    l.SetAlignment(v.AsEnum(kAlignmentNames));
  });
  AddProperty<TLabel>(t, "ShowAccelChar",
                      [](TLabel& l, const FormValue& v) { l.SetShowAccelChar(v.AsBool()); });
  return t;
}

// Built from the bounds and hints alone: a bevel's table has no Font, Color, Enabled or event
// entries.
PropertyTable BevelProperties() {
  PropertyTable t;
  AddBounds(t);
  AddHints(t);
  AddProperty<TBevel>(
      t, "Shape", [](TBevel& b, const FormValue& v) { b.SetShape(v.AsEnum(kBevelShapeNames)); });
  AddProperty<TBevel>(
      t, "Style", [](TBevel& b, const FormValue& v) { b.SetStyle(v.AsEnum(kBevelStyleNames)); });
  return t;
}

// Uses the windowed control's layer, which gives a button the tab order and the focus events that
// a label's table lacks.
PropertyTable BitBtnProperties() {
  PropertyTable t;
  AddWinControlProperties(t);
  AddProperty<TBitBtn>(t, "Caption",
                       [](TBitBtn& b, const FormValue& v) { b.SetCaption(v.AsString()); });
  AddProperty<TBitBtn>(
      t, "Kind", [](TBitBtn& b, const FormValue& v) { b.SetKind(v.AsEnum(kBitBtnKindNames)); });
  AddProperty<TBitBtn>(t, "Default",
                       [](TBitBtn& b, const FormValue& v) { b.SetDefault(v.AsBool()); });
  AddProperty<TBitBtn>(t, "ModalResult", [](TBitBtn& b, const FormValue& v) {
    // Goes through ModalResultValue because the result may be a number or a name.
    b.SetModalResult(ModalResultValue(v));
  });
  return t;
}

// Each table is built once per call and handed over as a temporary. The name is the one a form
// uses for the class, so it must match the stored spelling.
void RegisterStandardClasses(ClassRegistry& classes) {
  // Registered with properties but no function to create it, unlike the classes below: a form is
  // the root that the others are created for.
  classes.Register("TForm", FormProperties());
  // The function creates a label for the owner it is given and returns it as a bare pointer; the
  // owner is passed on to the constructor.
  classes.Register("TLabel", LabelProperties(),
                   [](TComponent& owner) -> TComponent* { return new TLabel(&owner); });
  classes.Register("TBevel", BevelProperties(),
                   [](TComponent& owner) -> TComponent* { return new TBevel(&owner); });
  classes.Register("TBitBtn", BitBtnProperties(),
                   [](TComponent& owner) -> TComponent* { return new TBitBtn(&owner); });
}

}  // namespace pellix
