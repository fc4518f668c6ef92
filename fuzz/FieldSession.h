// Random key, mouse, clipboard and property events on one field, its invariants checked after every
// step.
#pragma once

#include <cstddef>

#include "FuzzInput.h"

namespace pellix {

// Builds a form holding the field and a second control on the fake port,
// gives the field a format and properties chosen by `in`, then applies
// events from `in` until it runs out or `maxSteps` have run, and destroys
// the form. A broken invariant aborts. Returns the number of events applied.
//
// After every event: no text holds more than a short string or invalid
// UTF-8, and a masked text has its template's length and literals. After
// every change point (a property write that renders or stores, a focus
// exit): the typed views are those ComputeViews gives for the field's
// value, format, text and epoch (FieldInvariants).
std::size_t RunFieldSession(FuzzInput& in, std::size_t maxSteps);

}  // namespace pellix
