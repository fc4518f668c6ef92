// The key table of the single-line edit.
#include "platform/edit/EditCommands.h"

#include <array>

namespace pellix {
namespace {

struct Binding {
  Key key;
  Modifiers modifiers;
  EditCommand command;
};

// A single line has no lines to go to, so Ctrl+Home and Ctrl+End act as
// Home and End. Backspace is absent: it arrives as the typed character 8,
// and binding the key too would delete twice.
constexpr std::array kBindings{
    Binding{Key::Left, kNoModifier, EditCommand::MoveLeft},
    Binding{Key::Right, kNoModifier, EditCommand::MoveRight},
    Binding{Key::Left, kCtrl, EditCommand::MoveWordLeft},
    Binding{Key::Right, kCtrl, EditCommand::MoveWordRight},
    Binding{Key::Home, kNoModifier, EditCommand::MoveHome},
    Binding{Key::End, kNoModifier, EditCommand::MoveEnd},
    Binding{Key::Home, kCtrl, EditCommand::MoveHome},
    Binding{Key::End, kCtrl, EditCommand::MoveEnd},
    Binding{Key::Left, kShift, EditCommand::SelectLeft},
    Binding{Key::Right, kShift, EditCommand::SelectRight},
    Binding{Key::Left, kShift | kCtrl, EditCommand::SelectWordLeft},
    Binding{Key::Right, kShift | kCtrl, EditCommand::SelectWordRight},
    Binding{Key::Home, kShift, EditCommand::SelectHome},
    Binding{Key::End, kShift, EditCommand::SelectEnd},
    Binding{Key::Home, kShift | kCtrl, EditCommand::SelectHome},
    Binding{Key::End, kShift | kCtrl, EditCommand::SelectEnd},
    Binding{Key::A, kCtrl, EditCommand::SelectAll},
    Binding{Key::Delete, kNoModifier, EditCommand::DeleteForward},
    Binding{Key::X, kCtrl, EditCommand::Cut},
    Binding{Key::Delete, kShift, EditCommand::Cut},
    Binding{Key::C, kCtrl, EditCommand::Copy},
    Binding{Key::Insert, kCtrl, EditCommand::Copy},
    Binding{Key::V, kCtrl, EditCommand::Paste},
    Binding{Key::Insert, kShift, EditCommand::Paste},
    Binding{Key::Z, kCtrl, EditCommand::Undo},
    Binding{Key::Z, kShift | kCtrl, EditCommand::Redo},
    Binding{Key::Y, kCtrl, EditCommand::Redo},
};

// The keys the table binds at all: most keys pressed type a character, and
// learn at once that they are no command.
constexpr std::array<bool, 256> kBound = [] {
  std::array<bool, 256> bound{};
  for (const Binding& b : kBindings) bound[static_cast<std::size_t>(b.key)] = true;
  return bound;
}();

}  // namespace

std::optional<EditCommand> CommandForKey(Key key, Modifiers modifiers) {
  const auto code = static_cast<std::size_t>(key);
  if (code >= kBound.size() || !kBound[code]) return std::nullopt;
  for (const Binding& b : kBindings) {
    if (b.key == key && b.modifiers == modifiers) return b.command;
  }
  return std::nullopt;
}

}  // namespace pellix
