// The masked edit: an edit control whose text follows a compiled edit mask.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/CustomEdit.h"
#include "platform/edit/EditMask.h"

namespace pellix {

// With a mask, the text keeps the mask's literals and a blank at every empty
// position, and the user edits it by the masked rules of the edit model: the
// cursor is a one-character selection, typing overwrites, Delete and
// Backspace write blanks, characters never shift, Up and Down do nothing,
// cut and paste keep the mask. None of these edits passes through the
// set-text handler. A program's SetSelText keeps the template too, never
// beeps and ignores ReadOnly. Without a mask it edits as a plain edit
// control. With or without one, an Escape that reaches it (a multi-line
// window's) restores the text of focus entry, or of the last written change
// since, as one undoable step, and goes no further.
//
// The masks this control compiles have no required positions, so leaving
// the control never fails a check.
class TCustomMaskEdit : public TCustomEdit {
 public:
  explicit TCustomMaskEdit(TComponent* owner);
  TCustomMaskEdit(const TCustomMaskEdit&) = delete;
  TCustomMaskEdit& operator=(const TCustomMaskEdit&) = delete;

  // The mask's text; empty for none.
  const std::string& EditMask() const { return mask_.Source(); }
  // A new mask re-lays the current text into it and writes the result
  // through the set-text path; MaxLength becomes its number of positions
  // (0 without one). Its "/" and ":" show the date and time separators of
  // `settings`. The same mask with the same separators and digits again changes
  // nothing. Throws EEditMaskError for a mask that cannot be compiled,
  // changing nothing.
  void SetEditMask(const std::string& mask, const LocaleSettings& settings = CurrentLocale());
  bool IsMasked() const { return !mask_.Empty(); }

  // Leaving the mouse with nothing selected leaves the one-character cursor.
  void MouseUp(TMouseButton button, Modifiers shift, int x, int y) override;

 protected:
  // A written text is fitted to the mask.
  std::string FitText(std::string_view text) const override;
  // A new text is also the one Escape returns to.
  void Change(TChangeOrigin origin) override;
  // Fires OnKeyPress; Escape then restores the saved text.
  void KeyPress(char32_t& key) override;
  // Saves the text for Escape, runs the base's entry (and the focus-entry
  // notification), then with a mask turns an empty selection into the
  // cursor.
  void EnterFocus() override;
  // The shown text without the blanks of empty positions; nothing while
  // every position is empty.
  std::string ListenerText() const override;

 private:
  // Settles the cursor after focus entry or a mouse press.
  void SettleCursor();

  pellix::EditMask mask_;
  std::u32string savedText_;
};

}  // namespace pellix
