// The single-line edit model: text, caret, selection, plain and masked editing, undo and redo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/edit/EditCommands.h"
#include "platform/edit/EditMask.h"
#include "platform/runtime/NamedValues.h"
#include "platform/seam/Clipboard.h"

namespace pellix {

// How text the user enters is cased. Conversion uses Unicode's full,
// locale-independent mapping, so an upper-cased "straße" becomes "STRASSE".
enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
inline constexpr Named<TEditCharCase> kCharCaseNames[] = {
    {"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}};

// Keeps the text of one edit window with its caret and selection, and applies
// the user's editing to it. Knows nothing of pixels: the layer above turns
// mouse positions into character indices (see CaretPlacement.h) and paints
// DisplayText().
//
// Positions and lengths count characters (code points) from 0; every index
// handed in is clamped to the text, so no argument is out of range. The text
// never holds more than kShortStringMax characters.
//
// Two kinds of writes:
//  - User input (TypeChar, Execute, the mouse verbs) obeys ReadOnly,
//    MaxLength, CharCase, PasswordChar and the mask, and returns whether it
//    changed anything; Refused says whether the caller should beep.
//  - Programmatic writes (SetText, SetSelText, SetState) store what they are
//    given, cut to kShortStringMax characters, whatever those properties say
//    (with a mask, SetSelText writes by the masked rules, so the template
//    stays).
//
// Every write that changes the text fires OnChange exactly once, after the
// text, caret and selection are all settled; a write that leaves the text as
// it was does not fire it.
//
// Undo keeps up to kUndoSteps steps. Each user edit, SetSelText, SetState
// and Restore records the state before it; a run of characters typed one
// after another is one step, a masked edit one whole step. Undo goes back a
// step and Redo forward again, until the next edit forgets what Redo had.
// SetText, a program's new text, forgets every step.
class EditControl {
 public:
  EditControl() = default;

  // Fired once for every write that changed the text.
  std::function<void()> OnChange;

  // --- Text ---------------------------------------------------------------

  const std::string& Text() const { return utf8_; }
  std::u32string_view Chars() const { return text_; }
  std::size_t Length() const { return text_.size(); }
  // Replaces the whole text, cut to kShortStringMax characters; not limited
  // by MaxLength and not cased. The caret goes after the text (to 0 with a
  // mask) with no selection and the undo record is cleared.
  void SetText(std::string_view text);
  // What painting shows: the text, or one PasswordChar per character.
  std::string DisplayText() const;

  // --- Caret and selection --------------------------------------------------

  // The selection runs between the anchor and the caret end; they are equal
  // when nothing is selected.
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelStart() const;
  std::size_t SelLength() const;
  // Anchor at `start`, caret at `start + length`, both clamped.
  void SetSelection(std::size_t start, std::size_t length);
  // Caret at `start` with nothing selected.
  void SetSelStart(std::size_t start);
  // Keeps SelStart and selects `length` characters from it.
  void SetSelLength(std::size_t length);
  void SelectAll();
  std::string SelText() const;
  // Replaces the selection with `text` and puts the caret after it, as one
  // undoable step.
  void SetSelText(std::string_view text);
  // Text and selection in one undoable step. The selection is set as by
  // SetSelection.
  void SetState(std::u32string_view text, std::size_t selStart, std::size_t selLength);

  // --- Mask -------------------------------------------------------------------

  // With a mask that is not empty, typing, Backspace, Delete, Cut, Paste,
  // SetSelText and the caret moves follow the mask's rules (EditMask.h): the
  // cursor is a one-character selection, typing overwrites, characters never
  // shift. Word moves, SelectAll, Copy and Undo work on the text as it
  // stands and then settle the cursor. The mask must outlive its use here;
  // null is none. The text is not refitted: the caller writes it.
  void SetMask(const EditMask* mask) { mask_ = mask; }
  bool Masked() const { return mask_ != nullptr && !mask_->Empty(); }
  // With a mask, turns an empty selection into the cursor (and fits a text
  // that does not conform), as after focus entry or a mouse press. Returns
  // whether anything changed.
  bool SettleCursor();

  // --- Properties that govern user input -------------------------------------

  // Most characters the user may type or paste; 0 means kShortStringMax.
  // A text already longer (from SetText) stays, but cannot grow by typing.
  std::size_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::size_t maxLength) { maxLength_ = maxLength; }
  // The user may still move the caret, select and copy.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // 0 shows the text; any other character hides it in DisplayText, refuses
  // Cut and Copy, and makes word moves and double-click treat the whole text
  // as one word, so neither the clipboard nor the caret reveals it.
  char32_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char32_t c) { passwordChar_ = c; }
  // Applies to later typing and pasting; the present text is left as it is.
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }

  // --- User input -------------------------------------------------------------

  // A typed character. Typable characters (IsTypable) replace the
  // selection (or insert at the caret); 8 is Backspace; every other control
  // character (13, 27, 9, ...) and every code point that is not a character
  // inserts nothing. Returns whether the text, caret or selection changed.
  bool TypeChar(char32_t c);
  // Runs `command`; Cut, Copy and Paste go through `clipboard`. Paste takes
  // the clipboard text up to its first line break and drops control
  // characters, so a paste never inserts what typing could not; a paste
  // that leaves some of the clipboard out, or is cut to fit, is Refused as
  // well. Returns whether the text, caret or selection changed or the
  // clipboard was written.
  bool Execute(EditCommand command, Clipboard& clipboard);

  // Mouse verbs, at a character boundary index: a press places the caret
  // (with `extend`, as with Shift held, it moves only the caret end), a drag
  // moves the caret end, a double-click selects the word, run of
  // punctuation or run of spaces at `index`. Each returns whether the caret
  // or selection changed.
  bool PressAt(std::size_t index, bool extend);
  bool DragTo(std::size_t index);
  bool DoubleClickAt(std::size_t index);

  // The user's return to an earlier text (Escape), as one undoable step;
  // not refused by ReadOnly. With a mask the selection stays, settled to
  // the cursor; without one the whole text is selected.
  bool Restore(std::u32string_view text);

  // Whether the last TypeChar or Execute refused what the user asked for:
  // a character that is not a control character and was not taken, or a
  // masked paste that took nothing. The caller beeps.
  bool Refused() const { return refused_; }

  // --- Undo -------------------------------------------------------------------

  static constexpr std::size_t kUndoSteps = 100;
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void ClearUndo();

 private:
  struct State {
    std::u32string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
  };

  // Moves the caret end; without `extend` the anchor follows it.
  bool MoveTo(std::size_t caret, bool extend);
  bool Select(std::size_t anchor, std::size_t caret);
  // How a write takes part in undo.
  enum class Step : std::uint8_t {
    kTyped,  // joins a run of typed characters into one step
    kEdit,   // a step of its own
    kReset,  // a new text: forgets every step
    kUndo,   // goes back one step
    kRedo,   // goes forward one step
  };
  // Every write of the text ends here: records undo, stores, notifies once.
  bool Edit(std::u32string text, std::size_t anchor, std::size_t caret, Step step);
  bool InsertInput(std::u32string input, bool typed);
  bool DeleteSelectionOr(std::size_t from, std::size_t to);
  bool CutOrCopy(Clipboard& clipboard, bool cut);
  MaskState MaskedState() const { return {text_, anchor_, caret_}; }
  bool ApplyMask(MaskEditResult result, Step step);
  bool TypeMasked(char32_t c);
  bool ExecutePlain(EditCommand command, Clipboard& clipboard);
  bool ExecuteMasked(EditCommand command, Clipboard& clipboard);
  // Goes back (or with `redo` forward) one step.
  bool Undo(bool redo);
  std::size_t InputLimit() const;
  std::size_t WordLeftOf(std::size_t index) const;
  std::size_t WordRightOf(std::size_t index) const;

  std::u32string text_;
  // The text in UTF-8, encoded once per change: the field and its listeners
  // read the text far more often than it changes.
  std::string utf8_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t maxLength_ = 0;
  bool readOnly_ = false;
  char32_t passwordChar_ = 0;
  TEditCharCase charCase_ = ecNormal;
  const EditMask* mask_ = nullptr;
  bool refused_ = false;
  std::vector<State> undo_;
  std::vector<State> redo_;
  // True while the last write was a typed insertion, so the next one joins
  // its undo step.
  bool typingRun_ = false;
};

}  // namespace pellix
