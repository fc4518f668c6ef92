// What the port reads and sets of a window that takes text: for input methods, assistive
// technology and the context menu.
#pragma once

#include <cstddef>
#include <string>

#include "platform/seam/Rect.h"

namespace pellix {

// The commands an edit's context menu and the desktop's editing keys give,
// as the user gives them.
enum class TextCommand { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// Given with the window's parameters by a control whose window takes text;
// valid for as long as the window exists. Positions count characters from 0.
class EditableText {
 public:
  // The whole text as the window shows it (a password hidden).
  virtual std::string ShownText() const = 0;
  // What a listener is told the field holds: the shown text without the
  // blanks of empty masked positions, and nothing when none is filled.
  virtual std::string ReadableText() const = 0;
  // The caption of the label that names the window; empty when none does.
  virtual std::string LabelText() const = 0;
  virtual std::size_t CaretIndex() const = 0;
  virtual std::size_t SelectionStart() const = 0;
  virtual std::size_t SelectionLength() const = 0;
  // Where the caret stands, in the window's client coordinates: one pixel
  // wide, the text's height tall, whether or not it blinks on now.
  virtual Rect CaretRect() const = 0;
  // Selects from `anchor` to `caret` (equal for a caret alone), clamped to
  // the text.
  virtual void SelectRange(std::size_t anchor, std::size_t caret) = 0;
  virtual bool TextReadOnly() const = 0;
  // Whether `command` would do anything now, as a menu enables it; a paste
  // whenever the text may change, as only the port knows the clipboard.
  virtual bool CanRun(TextCommand command) const = 0;
  // Runs `command` as the user's input.
  virtual void Run(TextCommand command) = 0;

 protected:
  ~EditableText() = default;
};

}  // namespace pellix
