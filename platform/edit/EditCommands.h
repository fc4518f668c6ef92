// The editing commands of a single-line edit and the keys that invoke them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/seam/Keys.h"

namespace pellix {

// What a key press asks the edit to do. Moves drop the selection; the
// Select* forms keep the anchor and move only the caret end.
enum class EditCommand : std::uint8_t {
  MoveLeft,
  MoveRight,
  MoveWordLeft,
  MoveWordRight,
  MoveHome,
  MoveEnd,
  SelectLeft,
  SelectRight,
  SelectWordLeft,
  SelectWordRight,
  SelectHome,
  SelectEnd,
  SelectAll,
  DeleteBack,     // Backspace: arrives as the typed character 8, not as a key
  DeleteForward,  // Delete
  Cut,
  Copy,
  Paste,
  Undo,
  Redo,
};

// The command bound to `key` with exactly `modifiers` held, or nothing when
// the key is not an editing key (Up, Down, Enter, Tab, plain letters, ...),
// so the caller may hand it on.
//
//   CommandForKey(Key::Left, kShift | kCtrl) == EditCommand::SelectWordLeft
//   CommandForKey(Key::Insert, kShift)       == EditCommand::Paste
std::optional<EditCommand> CommandForKey(Key key, Modifiers modifiers);

}  // namespace pellix
