// The stored properties of TPellix and its registration for reading forms.
#pragma once

#include "platform/formread/ClassRegistry.h"

namespace pellix {

// Every published property of the field: its own (Alignment, Format, Value,
// MinValue, MaxValue, RoundValue, Decimals, Digits, ShowZero, ShowGray,
// Epoch), the edit base's (AutoSelect, AutoSize, MaxLength, Text,
// BorderStyle, CharCase, PasswordChar, ReadOnly, OnChange), and a windowed
// control's. Each goes through the property's setter, so its cascade runs.
PropertyTable PellixProperties();

// Registers TPellix.
void RegisterPellix(ClassRegistry& classes);

}  // namespace pellix
