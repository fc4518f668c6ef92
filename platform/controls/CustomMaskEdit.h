// The masked edit: an edit control whose text follows a compiled edit mask.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/CustomEdit.h"
#include "platform/edit/EditMask.h"

namespace pellix {

// With a mask, the text keeps the mask's literals and a blank at every empty
// position, and the user edits it by the masked rules: the cursor is a
// one-character selection, typing overwrites, Delete and Backspace write
// blanks, characters never shift, Up and Down do nothing, Escape restores
// the text of focus entry (or of the last written change), cut and paste
// keep the mask. None of these edits passes through the set-text handler.
// Without a mask it is a plain edit control.
//
// The masks this control compiles have no required positions, so leaving
// the control never fails a check.
class TCustomMaskEdit : public TCustomEdit {
 public:
  explicit TCustomMaskEdit(TComponent* owner);

  // The mask's text; empty for none.
  const std::string& EditMask() const { return mask_.Source(); }
  // A new mask re-lays the current text into it and writes the result
  // through the set-text path; MaxLength becomes its number of positions
  // (0 without one). The same mask again changes nothing. Throws
  // EEditMaskError for a mask that cannot be compiled, changing nothing.
  void SetEditMask(const std::string& mask);
  bool IsMasked() const { return !mask_.Empty(); }

  // With a mask the written text is pasted over the selection by the masked
  // rules and an empty one blanks the selection as Delete does, so a
  // program's write keeps the template too; unlike the user's, it never
  // beeps and ignores ReadOnly.
  void SetSelText(const std::string& text) override;

  // Leaving the mouse with nothing selected leaves the one-character cursor.
  void MouseUp(TMouseButton button, Modifiers shift, int x, int y) override;

 protected:
  // A written text is fitted to the mask.
  std::string FitText(std::string_view text) const override;
  // Also remembers the text for Escape.
  void WMSetText(const std::string& text) override;
  // Fires OnKeyPress; with a mask then types the character by the masked
  // rules and drops it.
  void KeyPress(char32_t& key) override;
  void ExecuteCommand(EditCommand command) override;
  // With a mask: saves the text for Escape, runs the base's entry (and the
  // focus-entry notification), then turns an empty selection into the
  // cursor.
  void EnterFocus() override;
  // The shown text without the blanks of empty positions; nothing while
  // every position is empty.
  std::string ListenerText() const override;

 private:
  MaskState State() const;
  void Apply(const MaskEditResult& result);

  pellix::EditMask mask_;
  std::string savedText_;
  // The edit model keeps its caret at the end of a selection it is given;
  // which end the masked moves put it at is kept here, with the selection
  // it belongs to.
  bool caretAtStart_ = false;
  std::size_t caretSelStart_ = 0;
  std::size_t caretSelLength_ = 0;
};

}  // namespace pellix
