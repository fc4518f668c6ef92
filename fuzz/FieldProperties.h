// Values, typed texts and property writes chosen by a fuzzer's bytes, for any field session.
#pragma once

#include <cstddef>
#include <string>

#include "FieldInvariants.h"
#include "FuzzInput.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// The US settings or the German ones, which have a multi-byte symbol, the
// currency after the number and the separators the other way round.
LocaleSettings SessionLocale(FuzzInput& in);

// Values at the edges the renderings, the rounding and the typed views care
// about, beside any double the bytes spell.
Extended FuzzedValue(FuzzInput& in);

// One character or key text a user types, now and then any bytes.
std::string FuzzedTyping(FuzzInput& in);

// The number of kinds WriteProperty knows.
inline constexpr std::size_t kPropertyWrites = 34;

// Writes one property of `field` (or shows or hides `form`), the kind
// chosen by `kind` below kPropertyWrites and the value by `in`, and says
// what the write is to the views.
FieldChange WriteProperty(FuzzInput& in, TPellix& field, TForm& form, std::size_t kind);

}  // namespace pellix
