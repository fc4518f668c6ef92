// Random events through Qt on a shown form with a field of every format, every field checked after
// each.
#pragma once

#include <cstddef>

#include "FuzzInput.h"
#include "platform/qt/QtApplication.h"

namespace pellix {

// Builds and shows a form on `app`'s port holding one field of each
// format, its properties chosen by `in`, then applies events from `in`
// until it runs out or `maxSteps` have run, and destroys the form. The
// events reach the fields through Qt: key presses, repeats and releases
// with modifiers sent to the window, input-method commits to the focus object,
// mouse presses, releases, moves, drags and double-clicks at points in and
// around the fields, pastes from the clipboard and the primary selection,
// focus moved by Qt and by the program, the window deactivated, resized,
// minimised, shown and hidden, the form's font changed, a field freed and
// made again, and property writes between them; now and then the posted
// events run, painting what changed.
//
// After every event: the invariants of FieldInvariants for every field and
// for the field a property write went to, and no error reached the window
// system's error handler (none escaped an event handler). A broken
// invariant aborts. Returns the number of events applied.
std::size_t RunQtFieldSession(QtApplication& app, FuzzInput& in, std::size_t maxSteps);

}  // namespace pellix
