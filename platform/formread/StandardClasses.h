// The stored properties of the platform's classes, and their registration for reading forms.
#pragma once

#include "platform/formread/ClassRegistry.h"
#include "platform/formread/FormValue.h"
#include "platform/seam/Colors.h"

namespace pellix {

// A colour: an integer, or a name such as clWindowText or clMaroon.
TColor ColorValue(const FormValue& value);

// What every control stores: Left, Top, Width, Height, Enabled, Visible,
// Color, ParentColor, Ctl3D, ParentCtl3D, ShowHint, ParentShowHint,
// ParentFont, Font.Color, Font.Height, Font.Name, Font.Size, Font.Style,
// DragCursor, DragMode, PopupMenu, OnClick, OnDblClick.
void AddControlProperties(PropertyTable& table);
// A control's, and TabOrder, TabStop, OnEnter, OnExit.
void AddWinControlProperties(PropertyTable& table);

// The edit base's (TCustomEdit): a windowed control's, and AutoSelect,
// AutoSize, MaxLength, Text, BorderStyle, CharCase, PasswordChar, ReadOnly,
// OnChange.
void AddEditProperties(PropertyTable& table);

// A form's own, for the root class (the program's form class registers
// with it): Left, Top, ActiveControl, BorderIcons, BorderStyle, Caption,
// ClientHeight, ClientWidth, Color, Font.*, PixelsPerInch, Position,
// TextHeight, Visible, OnClick and the other control events.
PropertyTable FormProperties();
// A control's, and Caption, AutoSize, Alignment, Transparent, ShowAccelChar.
PropertyTable LabelProperties();
// A control's, and Shape, Style.
PropertyTable BevelProperties();
// A windowed control's, and Caption, Kind, Default, ModalResult.
PropertyTable BitBtnProperties();

// Registers TLabel, TBevel and TBitBtn.
void RegisterStandardClasses(ClassRegistry& classes);

}  // namespace pellix
